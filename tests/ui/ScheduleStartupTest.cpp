// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <QTreeWidget>

#include "schedule/ScheduleList.h"
#include "support/MainWindowFixture.h"
#include "ui/EditorPage.h"
#include "ui/HistoryPage.h"
#include "ui/ScheduleListPage.h"

namespace {

using ScheduleStartupTest = MainWindowFixture;

// Gives an empty array when the file is missing or cannot be opened.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ScheduleStartupTest, AFirstStartMakesAnEmptyScheduleAndShowsTheEditor)
{
    ASSERT_FALSE(QDir(home.dataFolder()).exists());
    // Built without start(), which would show the window itself.
    Ui::TForm1 w(services, {});

    EXPECT_TRUE(QDir(home.dataFolder()).exists());
    EXPECT_EQ(bytesOf(dataFile(QStringLiteral("cron-qv.dat"))), QByteArray("\r\n"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.pages()->currentWidget(), w.editorPage());
    EXPECT_EQ(w.scheduleListPage()->lines().KnownScheduleSize, 2);
    EXPECT_EQ(w.scheduleListPage()->ListView2->topLevelItemCount(), 0);
}

TEST_F(ScheduleStartupTest, AStartWithSettingsAndLinesLoadsThemWithoutShowingTheEditor)
{
    writeSettings();
    const QByteArray lines = "\r\n0|0|0|0|0|0|0|0|0|/home/a|*.*|/media/b|1|\r\n";
    QFile schedule(dataFile(QStringLiteral("cron-qv.dat")));
    ASSERT_TRUE(schedule.open(QIODevice::WriteOnly));
    schedule.write(lines);
    schedule.close();

    // With settings present, the window stays hidden and the history page is current. The lines
    // are loaded, the known size equals the bytes written, and the file is not rewritten.
    Ui::TForm1 w(services, {});
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.pages()->currentWidget(), w.historyPage());
    EXPECT_EQ(w.scheduleListPage()->lines().KnownScheduleSize, lines.size());
    ASSERT_EQ(w.scheduleListPage()->ListView2->topLevelItemCount(), 1);
    EXPECT_EQ(w.scheduleListPage()->ListView2->topLevelItem(0)->text(1), QStringLiteral("/home/a"));
    EXPECT_EQ(bytesOf(dataFile(QStringLiteral("cron-qv.dat"))), lines);
}

} // namespace
