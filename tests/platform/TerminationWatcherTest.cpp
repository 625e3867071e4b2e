// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TerminationWatcher.h"

#include <csignal>
#include <gtest/gtest.h>

#include <QTest>

TEST(TerminationWatcher, AStopAskedBeforeTheWatcherExistsWaitsForIt)
{
    // As in main: caught first thing, long before the window and its event loop.
    Platform::TerminationWatcher::catchTermination();
    ASSERT_EQ(::raise(SIGTERM), 0); // would end this test program if it were not caught

    Platform::TerminationWatcher watcher;
    int requests = 0;
    QObject::connect(&watcher, &Platform::TerminationWatcher::terminationRequested, [&] { ++requests; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 5000));

    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 2; }, 5000));
}
