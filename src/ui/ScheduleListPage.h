// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "backup/JobControls.h"
#include "schedule/ScheduleList.h"

class QAction;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace Core {
class FailureRouter;
}
namespace Platform {
class NetworkShares;
}

namespace Ui {

class ControlRegistry;

// Page TabSheet4 "Visualisation des programmations": the loaded backup lines
// and the commands on the selected one; the hooks hear of the line selected.
class ScheduleListPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScheduleListPage)

public:
    // shares: where the archives on network folders are mounted.
    ScheduleListPage(ControlRegistry &registry, const Core::FailureRouter &failures,
                     Schedule::ScheduleHooks hooks, const Platform::NetworkShares &shares, QWidget *parent);
    ~ScheduleListPage() override;

    Schedule::ScheduleList &lines() { return *m_lines; }

    // Bound to "Lancer une sauvegarde" and "Tester la sauvegarde"; does nothing until set.
    void setRunSelectedLine(std::function<void()> run) { m_runSelectedLine = std::move(run); }
    // The commands on the selected line, which the job puts out of reach while it runs.
    Backup::LineCommands jobLineCommands() const;
    // The context menu of a line, and the archive of the line selected, as found on this computer.
    QMenu *archiveMenu() const { return PopupMenu2; }
    QString selectedArchive() const;
    // The archives of every line, as found on this computer.
    QStringList lineArchives() const;
    QTreeWidget *linesView() const { return ListView2; }

    QTreeWidget *ListView2 = nullptr;
    QListWidget *ListBox1 = nullptr; // the lines of the file; never shown
    QMenu *PopupMenu2 = nullptr;
    QAction *deleteAction = nullptr;
    QAction *testAction = nullptr;
    QToolButton *SpeedButton4 = nullptr; // "Supprimer"
    QToolButton *SpeedButton5 = nullptr; // "Copie de ligne"
    QToolButton *SpeedButton6 = nullptr; // "Lancer une sauvegarde"
    QPushButton *Button3 = nullptr;      // "Actualiser", hidden
    QPushButton *Button8 = nullptr;      // "Supprimer", hidden
    QPushButton *Button29 = nullptr;     // "Tester la sauvegarde", hidden
    QPushButton *Button30 = nullptr;     // "Copie de ligne", hidden

    // The list's image list: every row shows picture 9.
    static QList<QIcon> smallImages();

protected:
    // The lines are refreshed whenever the page comes into view.
    void showEvent(QShowEvent *event) override;

private:
    QAction *copyAction = nullptr;
    QPushButton *Button4 = nullptr; // "Enregistrer", hidden

    void buildList(ControlRegistry &registry);
    void buildCommands(ControlRegistry &registry);
    void bindCommands();
    void runSelectedLine();

    const Core::FailureRouter &m_failures;
    const Platform::NetworkShares &m_shares;
    std::unique_ptr<Schedule::ScheduleList> m_lines;
    std::function<void()> m_runSelectedLine;
};

} // namespace Ui
