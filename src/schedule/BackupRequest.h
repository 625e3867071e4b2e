// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "schedule/ScheduleLine.h"

namespace Platform {
class NetworkShares;
}

namespace Schedule {

// One backup to run, as the backup queue holds it: the text source "|" target
// "|" filter "|" subfolders flag, with an optional final "|", and "|" device
// entry when the target is a device. The flag "0" excludes subfolders; any
// other text, empty included, includes them.
struct BackupRequest
{
    QString source;
    QString target;
    QString filter;
    bool subfolders = true;
    // The device entry the target folder was taken from ("/media/alice/CLE - CLE - 402"), or empty
    // for a folder typed by the user: the backup then runs only while that very device is mounted there.
    QString device;

    static BackupRequest fromText(const QString &text);
    // The request of a backup line, into the folder its target names.
    static BackupRequest ofLine(const ScheduleLine &line, const QString &targetFolder);
    // Without a final "|", the flag written "1" or "0".
    QString toText() const;

    // The archive's file on this machine: in the target's folder, or where its share is mounted.
    QString archivePath(const Platform::NetworkShares &shares) const;
    // The archive as the line names it, a network target as written: what the history and the log show.
    QString namedArchivePath() const;

    bool operator==(const BackupRequest &) const = default;
};

} // namespace Schedule
