#pragma once

#include <QString>

#include "schedule/ScheduleLine.h"

namespace Schedule {

// One backup to run, as the backup queue holds it: the text source "|" target
// "|" filter "|" subfolders flag, with an optional final "|". The flag "0"
// excludes subfolders; any other text, empty included, includes them.
struct BackupRequest
{
    QString source;
    QString target;
    QString filter;
    bool subfolders = true;

    static BackupRequest fromText(const QString &text);
    // The request of a backup line, into the folder its target names.
    static BackupRequest ofLine(const ScheduleLine &line, const QString &targetFolder);
    // Without a final "|", the flag written "1" or "0".
    QString toText() const;

    bool operator==(const BackupRequest &) const = default;
};

} // namespace Schedule
