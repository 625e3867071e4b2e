// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/QueueRunner.h"

#include <QScopeGuard>

#include "platform/Pause.h"

namespace Schedule {

QueueRunner::QueueRunner(BackupQueue &queue, std::function<bool()> jobIdle, StartJob start,
                         Platform::Pause &pause)
    : m_queue(queue)
    , m_jobIdle(std::move(jobIdle))
    , m_start(std::move(start))
    , m_pause(pause)
{
}

void QueueRunner::Timer3Timer()
{
    // m_busy stops re-entry while a start is still under way, for instance while a dialog runs the
    // event loop.
    if (m_busy || !m_jobIdle())
        return;
    const std::optional<BackupRequest> request = m_queue.takeFirst();
    if (!request)
        return;
    m_busy = true;
    // The guard clears m_busy on every way out, an exception from the pause or from m_start
    // included.
    const auto done = qScopeGuard([this] { m_busy = false; });
    m_pause.wait(std::chrono::milliseconds(20));
    m_start(*request);
}

} // namespace Schedule
