// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QIcon>
#include <QList>
#include <QWidget>

#include "backup/JobControls.h"
#include "core/MessageLabels.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeView;

namespace Platform {
class NetworkShares;
}
namespace Journal {
class RowsModel;
}

namespace Ui {

class ControlRegistry;

// Page TabSheet1 "Evénements": the backup history, the job under way (the
// CurrentJob fields and the idle flag) and the hidden backup queue.
class HistoryPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryPage)

public:
    // shares: where the archives on network folders are mounted.
    HistoryPage(ControlRegistry &registry, const Platform::NetworkShares &shares, QWidget *parent);

    QLabel *Label7 = nullptr;
    QTreeView *ListView1 = nullptr;
    QMenu *historyMenu = nullptr; // context menu of a history row
    // "Vider l'affichage": the history's rows leave the view, for good; the log files keep them.
    // Button12 is hidden.
    QToolButton *SpeedButton7 = nullptr;
    QPushButton *Button12 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QLineEdit *Edit3 = nullptr;      // source
    QLineEdit *Edit4 = nullptr;      // target
    QLineEdit *Edit2 = nullptr;      // filter
    QCheckBox *CheckBox1 = nullptr;  // subfolders
    QLineEdit *Edit12 = nullptr;     // idle flag: "true" when no job runs
    QListWidget *ListBox3 = nullptr; // the backup queue
    QLineEdit *Edit24 = nullptr;     // save progress of the archive in percent, hidden
    // The last finished job, hidden.
    QLineEdit *Edit16 = nullptr;     // source
    QLineEdit *Edit17 = nullptr;     // target
    QLineEdit *Edit18 = nullptr;     // filter
    QCheckBox *CheckBox11 = nullptr; // subfolders

    // The groups the job drives: the job under way with the idle flag, and the last finished one.
    Backup::CurrentJob currentJob() const { return {Edit3, Edit4, Edit2, CheckBox1, Edit12}; }
    Backup::LastJob lastJob() const { return {Edit16, Edit17, Edit18, CheckBox11}; }
    // The job's summary the job keeps up to date.
    Backup::HistoryIndicators jobIndicators() const { return {GroupBox4, Edit24}; }
    // The backup queue's hidden list.
    QListWidget *queueList() const { return ListBox3; }
    // The rows of the history.
    QTreeView *historyView() const { return ListView1; }
    Journal::RowsModel &rows() const;
    // The context menu of a history row, and the archive of the row it is for.
    QMenu *archiveMenu() const { return historyMenu; }
    QString currentArchive() const;
    // The marks' texts in the interface language.
    void showTexts(const Core::MessageLabels &texts);
    // The "Sauvegarde en cours" fields as they are with no job.
    void showIdleJob();

    // Adds the rows of a day's log file, so a restart shows the day's history again, but for the
    // rows cleared. A missing file adds none; one that cannot be read raises.
    void showLoggedRows(const QDate &day, const Core::MessageLabels &texts);
    // "Vider l'affichage": the rows shown leave the view, and stay out of it after a restart.
    void clearShown();

    // The history's image list: 0 backup done, 2 job error, 5 file error.
    static QList<QIcon> smallImages();

signals:
    // "Vider l'affichage".
    void clearRequested();
    // A backup's row was opened: the archive it wrote, as found on this computer.
    void archiveOpened(const QString &archive);

private:
    const Platform::NetworkShares &m_shares;
    QGroupBox *GroupBox5 = nullptr;
};

} // namespace Ui
