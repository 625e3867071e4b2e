#pragma once

#include <QString>

#include "schedule/BackupRequest.h"

namespace Backup {

enum class JobOutcome
{
    Done,    // the archive is written
    Refused, // the request was refused before anything ran (same folder, system drive, a job running)
    Failed,  // a folder was missing or a failure ended the job
    Stopped, // the user stopped it
};

// How a job ended, and why when it did not succeed.
struct JobEnd
{
    Schedule::BackupRequest request;
    JobOutcome outcome = JobOutcome::Done;
    QString message;
};

} // namespace Backup
