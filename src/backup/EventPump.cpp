// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/EventPump.h"

#include <chrono>

#include <QCoreApplication>
#include <QEvent>

namespace Backup {

namespace {

constexpr std::chrono::milliseconds kInterval{5};

} // namespace

void LetPendingEventsRun()
{
    // The event loop is the main thread's, and so is this.
    static std::chrono::steady_clock::time_point last;
    const auto now = std::chrono::steady_clock::now();
    if (now - last < kInterval) {
        // Only calls handed over (a queued stop, a timer's work): a window's own posted events, its
        // repaints and layouts above all, wait for the next turn of the loop, or it would be painted
        // again for every file.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        return;
    }
    QCoreApplication::processEvents();
    last = std::chrono::steady_clock::now();
}

} // namespace Backup
