// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/EventPump.h"

#include <chrono>

#include <QCoreApplication>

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
        QCoreApplication::sendPostedEvents();
        return;
    }
    QCoreApplication::processEvents();
    last = std::chrono::steady_clock::now();
}

} // namespace Backup
