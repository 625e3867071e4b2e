// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/EventPump.h"

#include <algorithm>
#include <chrono>

#include <QCoreApplication>
#include <QEvent>

namespace Backup {

namespace {

using Clock = std::chrono::steady_clock;

constexpr Clock::duration kShortest{std::chrono::milliseconds(5)};
// Keeps the window's lateness well under the tenth of a second a person notices.
constexpr Clock::duration kLongest{std::chrono::milliseconds(40)};
// The work between two turns of the loop is at least this many times the last turn's cost.
constexpr int kWorkPerTurn = 3;

} // namespace

void letPendingEventsRun()
{
    // The event loop is the main thread's, and so is this.
    static Clock::time_point last;
    static Clock::duration between = kShortest;
    const auto now = Clock::now();
    if (now - last < between) {
        // Only calls handed over (a queued stop, a timer's work): a window's own posted events, its
        // repaints and layouts above all, wait for the next turn of the loop, or it would be painted
        // again for every file.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        return;
    }
    QCoreApplication::processEvents();
    last = Clock::now();
    // A window slow to paint (a large one, a slow machine) takes a share of the time, not all of it.
    between = std::clamp((last - now) * kWorkPerTurn, kShortest, kLongest);
}

} // namespace Backup
