// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

namespace Platform {

// Gives the disk space of a range of an open file back to its drive, the
// file keeping its size (the range then reads as zeros). False where the
// file system cannot do it; the space then comes back when the file goes.
bool releaseFileRange(int handle, qint64 offset, qint64 length);

// Bytes this user may still write on the drive that holds the folder; none
// when it cannot be measured.
std::optional<qint64> freeSpace(const QString &folder);

// The mounted volume that holds the path (its device number); none when the
// path does not exist. A folder whose volume was unmounted shows the volume
// below it, so a change tells that a stick went away.
std::optional<quint64> volumeOf(const QString &path);

} // namespace Platform
