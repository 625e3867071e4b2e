#pragma once

#include <functional>

#include <QString>

#include "backup/ArchiveEvents.h"

namespace Journal {
class JobRecorder;
}

namespace Backup {

class BackupArchive;

// Records the archive's items as a job sees them: each file confirmed, and each
// file refused or failed, with its message. The owner's own handling of an
// event, if any, runs first (alsoOnAdded, with the entry's stored name).
void RecordArchiveItems(BackupArchive &archive, Journal::JobRecorder &recorder,
                        std::function<void(const QString &storedName)> alsoOnAdded = {});

} // namespace Backup
