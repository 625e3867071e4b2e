// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "journal/JobRecorder.h"
#include "schedule/BackupRequest.h"

namespace Backup {

// How far a run is, in files and bytes. The total grows while the scan lists
// files: it is final once listingDone is set.
struct RunProgress
{
    int filesDone = 0;
    qint64 bytesDone = 0;
    int filesListed = 0;
    qint64 bytesListed = 0;
    bool listingDone = false;

    bool operator==(const RunProgress &) const = default;
};

// What a backup run tells whoever shows it, always on the run's thread, in
// order. Each has an empty default: a presenter overrides what it shows.
class RunEvents
{
public:
    virtual ~RunEvents() = default;

    // The checks passed and the archive is open: the scan starts.
    virtual void scanStarted(const Schedule::BackupRequest &) {}
    virtual void countersChanged(const Journal::JobCounters &) {}
    // A file the scan met, on its way into the archive.
    virtual void fileStarted(const QString & /*path*/) {}
    // An entry going into the archive, by its stored name.
    virtual void entryAdded(const QString & /*storedName*/) {}
    // The file being compressed, and how far.
    virtual void itemProgress(const QString & /*storedName*/, int /*percent*/) {}
    virtual void archiveProgress(int /*percent*/) {}
    // The archive file itself being written; 100 once it is in place.
    virtual void saveProgress(int /*percent*/) {}
    virtual void progress(const RunProgress &) {}
    // The target or the source is missing: told before it is recorded, as the alerts come before the row.
    virtual void folderMissing(const QString & /*message*/) {}
    // The previous archive kept as a version by the guard, old versions removed to make room: told
    // before it is recorded.
    virtual void archiveNotice(const QString & /*message*/) {}
    // A file left out of the archive, and why.
    virtual void fileMissing(const QString & /*name*/, const QString & /*message*/) {}
};

} // namespace Backup
