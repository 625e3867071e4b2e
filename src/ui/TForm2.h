// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QIcon>
#include <QList>
#include <QMainWindow>

#include "core/MessageLabels.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace Core {
class FailureRouter;
} // namespace Core
namespace Journal {
class LogFileReader;
}
namespace Platform {
class Dialogs;
}

namespace Ui {

// The history window: a daily log file read as a table. Long files fill the
// table a batch at a time while events run, so the window answers meanwhile.
class TForm2 final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm2)

public:
    TForm2(Platform::Dialogs &dialogs, const Core::FailureRouter &failures, QWidget *parent);
    ~TForm2() override;

    // Lets the user pick a log file of the data folder and shows it. When the
    // window opens, it shows today's log, if there is one, behind the dialog.
    void Voirfichiersjournaux1Click();
    // Reads the file into the table and shows the window. A file that cannot
    // be read raises; the window then stays as it was.
    void showLogFile(const QString &path);
    // "Rafraîchir": reads the file shown again, for a day still being written.
    void refresh();
    void shutJournalClick();
    // Sorts ascending on the column; the column is kept for later files.
    void Listview1ColumnClick(int column);

    // The window's texts in the interface language; kept for the texts it builds later.
    void showTexts(const Core::MessageLabels &texts);

    bool loading() const;
    // The table of the log, whose column captions the language file holds.
    const QTreeWidget &logList() const { return *Listview1; }
    QString logFile() const { return m_file; }
    // The window's image list: 0 error, 1 backup done, 2 file error.
    static QList<QIcon> smallImages();

    QMenu *Fichier1 = nullptr;
    QAction *Ouvrirfichiersjournaux1 = nullptr;
    QLineEdit *filterEdit = nullptr; // shows the rows whose text contains it
    QTreeWidget *Listview1 = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *lineCount = nullptr;
    QPushButton *refreshButton = nullptr;
    QPushButton *shutJournal = nullptr;

signals:
    // Every line of the file is in the table.
    void loaded();

protected:
    // A change of theme recolours the error rows for the list's new background.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // path by value: it may be the file shown, which loading forgets first.
    void load(QString path, bool followEnd);
    void loadBatch();
    void finishLoading();
    void applyFilter();
    void colourErrorRows();
    void showLineCount();
    void showCaption(const QString &file);

    Platform::Dialogs &m_dialogs;
    QList<QIcon> m_images;
    QTimer *m_loader = nullptr;
    std::unique_ptr<Journal::LogFileReader> m_reader;
    QString m_file;
    int m_sortColumn = 0;
    bool m_followEnd = false;
    Core::MessageLabels m_texts;
};

} // namespace Ui
