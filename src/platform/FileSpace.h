#pragma once

#include <QtGlobal>

namespace Platform {

// Gives the disk space of a range of an open file back to its drive, the
// file keeping its size (the range then reads as zeros). False where the
// file system cannot do it; the space then comes back when the file goes.
bool ReleaseFileRange(int handle, qint64 offset, qint64 length);

} // namespace Platform
