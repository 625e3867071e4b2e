#include "ui/TForm1.h"

#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/Services.h"
#include "platform/SodiumDataProtection.h"
#include "schedule/ScheduleList.h"
#include "support/RecordingShell.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "ui/EditorPage.h"
#include "ui/HistoryPage.h"
#include "ui/ScheduleListPage.h"

namespace {

// The main window on the platform's fakes, in a fresh HOME.
class TForm1Test : public ::testing::Test
{
protected:
    TForm1Test()
    {
        auto shell = std::make_unique<RecordingShell>();
        m_shell = shell.get();
        m_services.shell = std::move(shell);
        m_services.dialogs = std::make_unique<ScriptedDialogs>();
        m_services.protection = std::make_unique<Platform::SodiumDataProtection>();
    }

    QByteArray scheduleBytes() const
    {
        QFile file(m_home.dataFolder() + QStringLiteral("/cron-qv.dat"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempHome m_home;
    Platform::Services m_services;
    RecordingShell *m_shell = nullptr;
};

} // namespace

TEST_F(TForm1Test, AFirstStartMakesTheDataFolderAndAnEmptyScheduleAndShowsTheEditor)
{
    ASSERT_FALSE(QDir(m_home.dataFolder()).exists());
    Ui::TForm1 window(m_services, {});

    EXPECT_TRUE(QDir(m_home.dataFolder()).exists());
    EXPECT_EQ(scheduleBytes(), QByteArray("\r\n"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet2);
    EXPECT_EQ(window.TabSheet4->lines().KnownScheduleSize, 2);
    EXPECT_EQ(window.TabSheet4->ListView2->topLevelItemCount(), 0);
    EXPECT_EQ(m_shell->opened.size(), 1); // the help page
}

TEST_F(TForm1Test, AStartWithSettingsLoadsTheLinesAndStaysOnItsPage)
{
    QDir().mkpath(m_home.dataFolder());
    QFile settings(m_home.dataFolder() + QStringLiteral("/serie.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.close();
    const QByteArray lines = "\r\n0|0|0|0|0|0|0|0|0|/home/a|*.*|/media/b|1|\r\n";
    QFile schedule(m_home.dataFolder() + QStringLiteral("/cron-qv.dat"));
    ASSERT_TRUE(schedule.open(QIODevice::WriteOnly));
    schedule.write(lines);
    schedule.close();

    Ui::TForm1 window(m_services, {});
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet1);
    EXPECT_EQ(window.TabSheet4->lines().KnownScheduleSize, lines.size());
    ASSERT_EQ(window.TabSheet4->ListView2->topLevelItemCount(), 1);
    EXPECT_EQ(window.TabSheet4->ListView2->topLevelItem(0)->text(1), QStringLiteral("/home/a"));
    EXPECT_EQ(scheduleBytes(), lines);
}
