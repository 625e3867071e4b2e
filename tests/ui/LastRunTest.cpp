// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "backup/BackupJob.h"
#include "schedule/BackupRequest.h"
#include "schedule/ScheduleFile.h"
#include "support/MainWindowFixture.h"
#include "ui/HeaderToolbar.h"
#include "ui/HistoryPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/TrayIcon.h"

namespace {

// One line, planned every day at 04:00, backing a folder up into another; its backups go through the
// queue, as the clock and the prompt send them.
class LastRunTest : public MainWindowFixture
{
protected:
    // Builds a source folder holding one small file and an empty target in a temporary folder,
    // then writes the settings and the schedule file before the window is started.
    LastRunTest()
    {
        source = work.path() + QStringLiteral("/docs");
        target = work.path() + QStringLiteral("/cle");
        QDir().mkpath(source);
        QDir().mkpath(target);
        QFile file(source + QStringLiteral("/lettre.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Bonjour\n");
        file.close();
        writeSettings("[Form1]\r\nCheckBox_13=1\r\nCheckBox_16=0\r\nCheckBox_12=1\r\nCheckBox_horloge=1\r\n");
        Schedule::writeScheduleFile(
            dataFile(QStringLiteral("cron-qv.dat")),
            {QString(), QStringLiteral("0|4|1|1|1|1|1|1|1|%1|*.*|%2|1|horloge|").arg(source, target)});
    }

    void runBackup()
    {
        // Queues a request as text in ListBox3, then calls the timer slot directly rather than
        // waiting for the timer, and waits up to ten seconds for the job to go idle.
        window->historyPage()->ListBox3->addItem(
            Schedule::BackupRequest{source, target, QStringLiteral("*.*"), true, {}}.toText());
        window->failures().run([this] { window->Timer3Timer(); });
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->job().idle(); }, 10000));
    }

    QString lastRunColumn() const
    {
        const QTreeWidget *list = window->scheduleListPage()->ListView2;
        // Reads column 5 of the only row; any other row count yields "no row", so comparisons fail
        // visibly instead of reading a missing item.
        return list->topLevelItemCount() == 1 ? list->topLevelItem(0)->text(5) : QStringLiteral("no row");
    }

    QTemporaryDir work;
    QString source;
    QString target;
};

TEST_F(LastRunTest, TheListAndTheTrayTellTheLastRunAndTheNextOneAcrossARestart)
{
    start();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy "));
    // The next run is today when the clock is before 04:00, otherwise tomorrow: at 03:59 it is
    // today, at 04:00 or later it is tomorrow.
    const QDate nextDay =
        QTime::currentTime() < QTime(4, 0) ? QDate::currentDate() : QDate::currentDate().addDays(1);
    const QString next = QStringLiteral("Prochaine sauvegarde programmée : ") +
                         nextDay.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 04:00");
    EXPECT_EQ(window->scheduleListPage()->ListView2->headerItem()->text(5),
              QStringLiteral("Dernière sauvegarde"));
    // Before any run the last-run column is empty and the tray hint says no backup was made yet.
    EXPECT_EQ(lastRunColumn(), QString());
    EXPECT_EQ(window->trayIcon()->hint(),
              QStringLiteral("Kestrivane\nAucune sauvegarde faite pour l'instant\n") + next);
    EXPECT_FALSE(window->trayIcon()->alarmed());

    runBackup();
    // A successful run shows today's date first and " Réussie" last, and the tray hint repeats
    // that column followed by the source folder.
    EXPECT_TRUE(lastRunColumn().startsWith(today)) << lastRunColumn().toStdString();
    EXPECT_TRUE(lastRunColumn().endsWith(QStringLiteral(" Réussie"))) << lastRunColumn().toStdString();
    EXPECT_EQ(window->trayIcon()->hint(), QStringLiteral("Kestrivane\nDernière sauvegarde : ") +
                                              lastRunColumn() + QStringLiteral(", ") + source +
                                              QLatin1Char('\n') + next);
    EXPECT_FALSE(window->trayIcon()->alarmed());

    // The stick is away: a failure, shown in the tray until the user looks.
    window->MinimizeToTray();
    // Removing the target folder makes the next backup fail.
    QDir(target).removeRecursively();
    runBackup();
    EXPECT_TRUE(lastRunColumn().endsWith(QStringLiteral(" Échec"))) << lastRunColumn().toStdString();
    EXPECT_TRUE(window->trayIcon()->alarmed());
    // Equal cache keys show that the tray icon is the still icon, not an animated frame.
    EXPECT_EQ(window->trayIcon()->RxTrayIcon1->icon().cacheKey(), window->trayIcon()->stillIcon().cacheKey());
    EXPECT_TRUE(window->trayIcon()->hint().contains(
        QStringLiteral("\nUne sauvegarde a échoué depuis votre dernier passage\n")))
        << window->trayIcon()->hint().toStdString();
    // Emitting showRequested acts as the user bringing the window back, which must clear the alarm
    // and the failure line of the hint.
    emit window->trayIcon()->showRequested();
    EXPECT_FALSE(window->trayIcon()->alarmed());
    EXPECT_FALSE(window->trayIcon()->hint().contains(QStringLiteral("a échoué")));

    // After a restart the list reads its last runs back from the logs.
    const QString failed = lastRunColumn();
    // The window is destroyed and rebuilt on the same data folder, so the column can only come
    // from the logs written earlier.
    window.reset();
    start();
    EXPECT_EQ(lastRunColumn(), failed);
    EXPECT_TRUE(
        window->trayIcon()->hint().startsWith(QStringLiteral("Kestrivane\nDernière sauvegarde : ") + failed))
        << window->trayIcon()->hint().toStdString();
}

} // namespace
