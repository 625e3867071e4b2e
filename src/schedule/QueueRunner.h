// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "schedule/BackupQueue.h"

namespace Platform {
class Pause;
}

namespace Schedule {

// Serves the backup queue: at each tick with no job under way, the first
// request is taken and started. A request leaves the queue before it starts
// and is never retried by the runner.
class QueueRunner final
{
public:
    using StartJob = std::function<void(const BackupRequest &request)>;

    QueueRunner(BackupQueue &queue, std::function<bool()> jobIdle, StartJob start, Platform::Pause &pause);

    void Timer3Timer();

private:
    BackupQueue &m_queue;
    std::function<bool()> m_jobIdle;
    StartJob m_start;
    Platform::Pause &m_pause;
    // Held for the whole start, so a tick that arrives while a refusal is on
    // screen or the checks wait does not start a second job.
    bool m_busy = false;
};

} // namespace Schedule
