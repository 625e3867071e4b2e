// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

#include "backup/ArchiveEvents.h"

namespace Journal {
class JobRecorder;
}

namespace Backup {

class BackupArchive;
class TScruteDossier;

// Records the archive's items as a job sees them: each file confirmed, and each
// file refused or failed, with its message. The owner's own handling of an
// event, if any, runs first (alsoOnAdded, with the entry's stored name).
void recordArchiveItems(BackupArchive &archive, Journal::JobRecorder &recorder,
                        std::function<void(const QString &storedName)> alsoOnAdded = {});

// Records what the scanner met but could not read (a folder without
// permission, a path longer than the system allows) as a file that failed,
// under its path, with the system's reason.
void recordUnreadable(TScruteDossier &scanner, Journal::JobRecorder &recorder);

// The message of such a failure.
QString unreadableMessage(int error);

} // namespace Backup
