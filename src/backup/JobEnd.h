// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>

#include "core/Failure.h"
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
    // The failure that ended the job, when one did (not a missing folder or a refusal).
    std::optional<Core::Failure> failure;
    // Files met but left out of a written archive: unreadable, or failed on their way in.
    int filesMissing = 0;
    // Hidden files left out of the archive, as the options ask.
    int hiddenSkipped = 0;
};

} // namespace Backup
