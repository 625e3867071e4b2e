// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Pause.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

namespace {

TEST(EventLoopPause, KeepsItsLengthWhileEventsRun)
{
    Platform::EventLoopPause pause;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();
    QElapsedTimer elapsed;
    elapsed.start();
    // wait keeps the event loop running, so the 5 ms timer fires during the pause, and the pause
    // still lasts at least its full 100 ms.
    pause.wait(std::chrono::milliseconds(100));
    EXPECT_GE(elapsed.elapsed(), 100);
    EXPECT_GT(ticks, 0) << "a timer ran during the pause";
}

} // namespace
