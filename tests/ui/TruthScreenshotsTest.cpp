// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "backup/BackupJob.h"
#include "schedule/BackupRequest.h"
#include "schedule/ScheduleFile.h"
#include "support/MainWindowFixture.h"
#include "ui/HistoryPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/TForm4.h"
#include "ui/TrayIcon.h"

namespace {

// Pictures of what the window says of each backup (a stopped one has pictures of its own in ui_tests), for a
// person to look at: only when KESTRIVANE_SCREENSHOTS names a folder (tools/screenshots.sh runs this under
// Xvfb).
class TruthScreenshotsTest : public MainWindowFixture
{
protected:
    // Waits 200 ms so pending layout and paint settle before the grab. The picture is saved as
    // <folder>/<name>.png.
    void save(QWidget *widget, const QString &name)
    {
        QTest::qWait(200);
        EXPECT_TRUE(widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // The tray's tooltip as the desktop would show it, with the tray's icon.
    void saveTray(const QString &name)
    {
        // Builds a widget in tooltip colours: the tray icon at 32 px sits at (6, 6) and the hint
        // text at x = 46. The size is text width + 52 by max(text height, 32) + 12, so a 200×20
        // text gives a 252×44 widget.
        QWidget tip;
        tip.setAutoFillBackground(true);
        tip.setBackgroundRole(QPalette::ToolTipBase);
        auto *icon = new QLabel(&tip);
        icon->setPixmap(window->trayIcon()->RxTrayIcon1->icon().pixmap(32));
        icon->move(6, 6);
        auto *text = new QLabel(window->trayIcon()->hint(), &tip);
        text->setForegroundRole(QPalette::ToolTipText);
        text->move(46, 6);
        text->adjustSize();
        tip.resize(text->width() + 52, qMax(text->height(), 32) + 12);
        tip.show();
        save(&tip, name);
    }

    // Takes three pictures for one moment: the schedule list page, the history page and the tray
    // tooltip.
    void pictures(const QString &when)
    {
        window->pages()->setCurrentWidget(window->scheduleListPage());
        save(window.get(), when + QStringLiteral("-list"));
        window->pages()->setCurrentWidget(window->historyPage());
        save(window.get(), when + QStringLiteral("-history"));
        saveTray(when + QStringLiteral("-tray"));
    }

    // Queues one request as text in ListBox3 and runs the queue tick once through the failure
    // router. It then waits up to 10 s for the backup job to become idle.
    void run(const QString &source, const QString &target)
    {
        window->historyPage()->ListBox3->addItem(
            Schedule::BackupRequest{source, target, QStringLiteral("*.*"), true, {}}.toText());
        window->failures().run([this] { window->Timer3Timer(); });
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->job().idle(); }, 10000));
    }

    QString folder = qEnvironmentVariable("KESTRIVANE_SCREENSHOTS");
};

TEST_F(TruthScreenshotsTest, ListHistoryTrayAndPromptAfterEachEnd)
{
    // With no folder named, the test is skipped.
    if (folder.isEmpty())
        GTEST_SKIP() << "pictures are taken only when asked for";
    QDir().mkpath(folder);
    QTemporaryDir work;
    const QString docs = work.path() + QStringLiteral("/Documents");
    const QString stick = work.path() + QStringLiteral("/CLE USB");
    QDir().mkpath(docs);
    QDir().mkpath(stick);
    for (int i = 0; i < 4; ++i) {
        QFile file(docs + QStringLiteral("/lettre%1.txt").arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(200000, 'x'));
    }
    // No volume is mounted at this path, so the scheduled line aimed at it targets an absent
    // volume.
    const QString away = QStringLiteral("/media/nobody/PHOTOS - PHOTOS - 77");
    const QDateTime planned = QDateTime(QDate::currentDate().addDays(1), QTime(4, 0));

    // Each language starts from an empty data folder with the shipped lang.ini, the settings and a
    // schedule file of two lines, and then gets a new window.
    for (const QString &language : {QStringLiteral("FRENCH"), QStringLiteral("ENGLISH")}) {
        clock->setNow(QDateTime::currentDateTime());
        QDir(home.dataFolder()).removeRecursively();
        QDir().mkpath(home.dataFolder());
        QFile::copy(QStringLiteral(KESTRIVANE_SHIPPED_LANG_INI), dataFile(QStringLiteral("lang.ini")));
        writeSettings("[Form1]\r\nCheckBox_13=0\r\nCheckBox_16=0\r\nCheckBox_12=1\r\nCheckBox_horloge=1\r\n");
        Schedule::writeScheduleFile(
            dataFile(QStringLiteral("cron-qv.dat")),
            {QString(), QStringLiteral("0|0|0|0|0|0|0|0|0|%1|*.*|%2|1|").arg(docs, stick),
             QStringLiteral("0|4|1|1|1|1|1|1|1|%1|*.*|%2|1|horloge|").arg(docs, away)});
        start({language});
        named<QTimer>(*window, "Timer2")->stop();
        window->resize(1000, 600);
        const QString prefix = language.toLower() + QLatin1Char('-');

        run(docs, stick);
        pictures(prefix + QStringLiteral("success"));
        window->promptWindow()->ProgressBar1->show();
        window->promptWindow()->ProgressBar2->show();
        window->promptWindow()->progressText->show();
        window->promptWindow()->show();
        save(window->promptWindow(), prefix + QStringLiteral("success-prompt"));
        window->promptWindow()->hide();

        // The window goes to the tray before the stick is removed, so the failed run is pictured
        // from the tray. The stick folder is recreated afterwards.
        window->MinimizeToTray();
        // The stick is away.
        QDir(stick).removeRecursively();
        run(docs, stick);
        QDir().mkpath(stick);
        pictures(prefix + QStringLiteral("failure"));

        // The clock is set 400 ms before tomorrow's 04:00. Timer1 fires at once, and the test
        // waits until row 1 of the schedule list shows 04:00 in column 5.
        clock->setNow(planned.addMSecs(-400));
        named<QTimer>(*window, "Timer1")->start(0);
        const QTreeWidget *list = window->scheduleListPage()->ListView2;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return list->topLevelItemCount() == 2 && list->topLevelItem(1)->text(5).contains("04:00");
            },
            5000));
        pictures(prefix + QStringLiteral("missed"));
        // The window is destroyed so that the next language's start() builds a fresh one.
        window.reset();
    }
}

} // namespace
