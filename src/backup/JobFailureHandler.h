// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/MessageLabels.h"
#include "core/Options.h"

namespace Alerts {
class ErrorAlerts;
}
namespace Core {
class Failure;
}
namespace Platform {
class Pause;
}
namespace Schedule {
class BackupQueue;
}

namespace Backup {

class BackupJob;
struct InterruptedJob;

// What the failure handler reads besides the job's own.
struct FailureLinks
{
    Core::OptionsSource options; // the e-mail on error
    Core::MessageLabels texts;   // the interface language's words of the failures
};

// The one handler of failures that escape an event handler: a log line, the
// e-mail, the end of the job, a history row, and once, a fresh retry of a
// backup whose archive could not be updated in place.
class JobFailureHandler final
{
public:
    JobFailureHandler(BackupJob &job, FailureLinks links, Alerts::ErrorAlerts &alerts,
                      Schedule::BackupQueue &queue, Platform::Pause &pause);

    void ApplicationEvents1Exception(const Core::Failure &failure);
    // A failure that ended a run, which the run has recorded.
    void jobFailed(const Core::Failure &failure, const InterruptedJob &job);

private:
    // An e-mail that fails here is dropped: it would come back to this same handler.
    void sendMailQuietly(const QString &text);
    // The e-mail, the retry of an archive that could not be updated, the end of the job.
    void alertAndRetry(const Core::Failure &failure, const InterruptedJob &job);
    void removeRefusedArchive(const QString &archive);

    BackupJob &m_job;
    FailureLinks m_links;
    Alerts::ErrorAlerts &m_alerts;
    Schedule::BackupQueue &m_queue;
    Platform::Pause &m_pause;
    bool m_handling = false;
};

} // namespace Backup
