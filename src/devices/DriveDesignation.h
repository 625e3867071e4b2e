#pragma once

#include <QString>

namespace Devices {

// The folder a backup target names. A device entry ("/media/alice/CLE\040USB
// - CLE USB - 402", or its short form "/media/alice/X - ") gives its first
// word, the mount point, unescaped; any other target, such as a folder typed
// by the user, is taken whole, blanks included.
QString DriveDesignation(const QString &target);

} // namespace Devices
