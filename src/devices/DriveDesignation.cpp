/*
 * Maps a backup target to the folder it names. A device entry gives its mount point, unescaped
 * through the mount table, and any other target comes back unchanged.
 */
#include "devices/DriveDesignation.h"

#include <QRegularExpression>

#include "platform/MountTable.h"

namespace Devices {

QString DriveFolder(const QString &target)
{
    // designation " - " [label " - " serial]
    static const QRegularExpression deviceEntry(QStringLiteral("^(\\S+) - (?:.* - \\d{1,10})?$"),
                                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = deviceEntry.match(target);
    // A target with no " - " part, such as "/home/a/My Backups", matches nothing and is returned
    // whole, blanks included.
    return match.hasMatch() ? Platform::UnescapeMountPath(match.captured(1)) : target;
}

} // namespace Devices
