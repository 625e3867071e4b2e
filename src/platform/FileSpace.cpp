// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileSpace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <QFile>

namespace Platform {

bool releaseFileRange(int handle, qint64 offset, qint64 length)
{
    // KEEP_SIZE must go with PUNCH_HOLE; the call fails where the file system cannot punch holes.
    return fallocate(handle, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, off_t(offset), off_t(length)) == 0;
}

std::optional<qint64> freeSpace(const QString &folder)
{
    struct statvfs info = {};
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return std::nullopt;
    // Blocks free to unprivileged users times the fragment size: 1000 blocks of 4096 give 4096000
    // bytes.
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

std::optional<quint64> volumeOf(const QString &path)
{
    struct stat info = {};
    // stat follows links, so a link gives its target's volume.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return quint64(info.st_dev);
}

} // namespace Platform
