// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <utime.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "backup/BackupJob.h"
#include "journal/ListViews.h"
#include "journal/LogFile.h"
#include "support/ListRows.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "ui/CopiedFilesPage.h"
#include "ui/EditorPage.h"
#include "ui/HistoryPage.h"
#include "ui/MainMenu.h"
#include "ui/OptionsPage.h"
#include "ui/TForm2.h"
#include "ui/TaskPaneBar.h"

namespace {

// Timeout in milliseconds for waiting on the backup job, the log file and the viewer.
constexpr int kWait = 10000;

// The log commands of the main window: the viewer, the purge and the history.
class LogMenuTest : public MainWindowFixture
{
protected:
    QString todaysLog() const { return Journal::logFilePath(QDate::currentDate()); }

    // A file that cannot be opened reads as an empty array, so a missing log compares as empty
    // instead of failing here.
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Creates the parent folders, writes the content, then sets both access and modification times
    // to written through utime, so the purge sees the chosen age.
    void writeFile(const QString &path, const QByteArray &content, const QDateTime &written) const
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        utimbuf times{};
        times.actime = times.modtime = written.toSecsSinceEpoch();
        // encodeName gives the path in the local 8-bit encoding that utime expects.
        ASSERT_EQ(utime(QFile::encodeName(path).constData(), &times), 0);
    }

    // The data folder's files, subfolders included, settings apart.
    QStringList logs() const
    {
        QStringList names;
        // Only *.log files are listed, so the settings file is never among them.
        QDirIterator files(home.dataFolder(), {QStringLiteral("*.log")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            names << files.next().mid(home.dataFolder().size() + 1);
        names.sort();
        return names;
    }

    QStringList historyImages() const
    {
        QStringList images;
        const QTreeView *list = window->historyPage()->ListView1;
        for (int i = 0; i < rowCount(list); ++i)
            images << rowImage(list, i).toString() + QLatin1Char('|') + cellText(list, i, 1);
        return images;
    }

    // Taken once per test, so every file age is measured from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
};

TEST_F(LogMenuTest, VoirFichiersJournauxShowsTheLogOfABackupJustMade)
{
    QTemporaryDir work;
    const QString source = work.path() + QStringLiteral("/Mes documents");
    const QString target = work.path() + QStringLiteral("/cle");
    QDir().mkpath(source);
    QDir().mkpath(target);
    QFile file(source + QStringLiteral("/lettre.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("bonjour\n");
    file.close();
    writeSettings("[Form1]\r\n");
    start();
    window->editorPage()->Edit13->setText(source);
    window->editorPage()->Edit14->setText(target);
    window->editorPage()->Edit15->setText(QStringLiteral("*.*"));
    // Clicking bar 3's header starts a backup; the test waits for today's log to appear and then
    // for the job to finish.
    window->editorPage()->JvXPBar3->header()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(todaysLog()); }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->job().idle(); }, kWait));

    window->mainMenu()->Voirfichiersjournaux1->trigger();
    Ui::TForm2 &viewer = *window->historyWindow();
    // The viewer loads its file without blocking; the checks wait until loading is over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.loading(); }, kWait));
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.logFile(), todaysLog());
    EXPECT_EQ(viewer.windowTitle(),
              QStringLiteral("Historique du ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    ASSERT_EQ(viewer.Listview1->topLevelItemCount(), 1);
    const QTreeWidgetItem *row = viewer.Listview1->topLevelItem(0);
    EXPECT_EQ(row->text(2), source);
    EXPECT_TRUE(row->text(3).startsWith(target + QLatin1Char('/'))) << row->text(3).toStdString();
    EXPECT_EQ(row->text(4), QStringLiteral("*.*"));
    // The dialog stub records where each open request started: exactly one, the data folder with a
    // trailing slash.
    EXPECT_EQ(dialogs->openStarts, QStringList{home.dataFolder() + QStringLiteral("/")});
}

TEST_F(LogMenuTest, TheStartPurgesLogsOlderThanTheDaysKeptButNotThoseOfSubfolders)
{
    // Purge ticked with one day kept.
    writeSettings("[Form1]\r\nCheckBox_15=1\r\nSpinEdit_1=1\r\n");
    // Twenty-four hours and a minute old, so older than one day and removed; the file at
    // twenty-three hours stays, and so does the year-old file in a subfolder.
    writeFile(dataFile(QStringLiteral("20240101.log")), "a;\r\n", now.addSecs(-24 * 3600 - 60));
    writeFile(dataFile(QStringLiteral("hier.log")), "a;\r\n", now.addSecs(-23 * 3600));
    writeFile(dataFile(QStringLiteral("anciens/20230101.log")), "a;\r\n", now.addYears(-1));
    start();
    EXPECT_EQ(logs(), (QStringList{"anciens/20230101.log", "hier.log"}));
}

TEST_F(LogMenuTest, GarderUntickedKeepsEveryLogWhateverItsAge)
{
    writeSettings("[Form1]\r\nCheckBox_15=0\r\nSpinEdit_1=1\r\n");
    // With the purge unticked, a four-year-old log survives the start, the menu command and
    // Button14.
    writeFile(dataFile(QStringLiteral("20200101.log")), "a;\r\n", now.addYears(-4));
    start();
    EXPECT_EQ(logs(), QStringList{"20200101.log"});
    window->mainMenu()->Supprimerlesfichiersjournaux1->trigger();
    window->optionsPage()->Button14->click();
    EXPECT_EQ(logs(), QStringList{"20200101.log"});

    // Ticked again, both commands purge at once.
    window->optionsPage()->CheckBox_15->setChecked(true);
    // Once ticked, Button14 removes the same log, and a new old log is then removed by the menu
    // command too.
    window->optionsPage()->Button14->click();
    EXPECT_TRUE(logs().isEmpty());
    writeFile(dataFile(QStringLiteral("20200102.log")), "a;\r\n", now.addYears(-4));
    window->mainMenu()->Supprimerlesfichiersjournaux1->trigger();
    EXPECT_TRUE(logs().isEmpty());
    EXPECT_EQ(window->optionsPage()->Button14->text(), QStringLiteral("Suppression des fichiers journaux"));
}

TEST_F(LogMenuTest, TheHistoryStartsWithTodaysRowsAndViderEmptiesItForGood)
{
    writeSettings("[Form1]\r\n");
    // Times before any moment of the day the test may run at.
    writeFile(todaysLog(),
              "00:00:01;/src;/cle/_src.zip;*.*;oui;\r\n"
              "00:00:02 Erreur;/src;Cible non présente  /cle;;;\r\n"
              "00:00:03 Erreur F ;src/a.doc;Erreur à l'ouverture : ;;;\r\n"
              // A failure is logged twice, with and without its item: one row.
              "00:00:04 Erreur F ;Disque plein;Ajout de : a.doc;;;\r\n"
              "00:00:04 Erreur;Disque plein;;;;\r\n",
              now);
    // Yesterday's log must not reach the history, which starts from today's rows only.
    writeFile(Journal::logFilePath(QDate::currentDate().addDays(-1)),
              "07:00:00;/hier;/cle/h.zip;*.*;oui;\r\n", now.addSecs(-3600));
    start();
    Ui::HistoryPage &page = *window->historyPage();
    EXPECT_EQ(page.Label7->text(), QStringLiteral("Historique des sauvegardes"));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy "));
    // Expected images: 0 for the success, 2 for a target error, 5 for a file error; the two
    // 00:00:04 lines merge into one row with image 2.
    EXPECT_EQ(historyImages(), (QStringList{"0|" + today + "00:00:01", "2|" + today + "00:00:02",
                                            "5|" + today + "00:00:03", "2|" + today + "00:00:04"}));
    EXPECT_EQ(cellText(page.ListView1, 3, 2), QStringLiteral("Disque plein"));

    // A row is added to the copied-files list to show that emptying the history leaves it alone.
    Journal::rowsOf(window->copiedFilesPage()->ListView3)->append({-1, {"1", "src/a.txt"}});
    // Yes answers the confirmation, so the history is emptied.
    dialogs->answers = {Platform::Dialogs::Answer::Yes};
    window->mainMenu()->Viderlhistoriquedessauvegardes1->trigger();
    EXPECT_EQ(dialogs->asked.last(), QStringLiteral("Vider l'affichage de l'historique des sauvegardes ? Les "
                                                    "fichiers journaux sont gardés."));
    EXPECT_EQ(rowCount(page.ListView1), 0);
    EXPECT_EQ(rowCount(window->copiedFilesPage()->ListView3), 1) << "the copied files stay";

    for (QAbstractButton *button :
         {static_cast<QAbstractButton *>(page.SpeedButton7), static_cast<QAbstractButton *>(page.Button12)}) {
        // A row is added before each click, so each of the two buttons is seen emptying something.
        Journal::rowsOf(page.ListView1)->append({-1, {"09:00:00"}});
        button->click();
        EXPECT_EQ(rowCount(page.ListView1), 0) << button->objectName().toStdString();
    }
    EXPECT_EQ(page.SpeedButton7->text(), QStringLiteral("Vider l'affichage"));
    EXPECT_EQ(page.Button12->text(), QStringLiteral("Vider l'affichage"));

    // The view is cleared, the record is kept: after a restart the rows cleared stay out of the
    // history, a row logged since comes back, and the log files hold every line.
    const QByteArray logged = bytesOf(todaysLog());
    QFile log(todaysLog());
    ASSERT_TRUE(log.open(QIODevice::Append));
    // A time late enough to come after the clearing, so this row must reappear after the restart
    // while the cleared ones stay hidden.
    log.write("23:59:59;/src;/cle/_src.zip;*.*;oui;\r\n");
    log.close();
    window.reset();
    start();
    EXPECT_EQ(historyImages(), QStringList{"0|" + today + "23:59:59"});
    EXPECT_TRUE(bytesOf(todaysLog()).startsWith(logged));
}

TEST_F(LogMenuTest, ATodaysLogThatCannotBeReadLeavesTheHistoryEmptyAndIsReported)
{
    writeSettings("[Form1]\r\n");
    QDir().mkpath(todaysLog()); // a folder where the file should be
    start();
    const QTreeView *history = window->historyPage()->ListView1;
    // ASSERT before reading row 0, which must carry image 2 and a message starting with
    // "Impossible de lire".
    ASSERT_GE(rowCount(history), 1);
    EXPECT_EQ(rowImage(history, 0).toInt(), 2);
    EXPECT_TRUE(cellText(history, 0, 2).startsWith(QStringLiteral("Impossible de lire")));
}

} // namespace
