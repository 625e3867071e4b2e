// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileLinks.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace Platform {

SecondName linkOrMove(const QString &file, const QString &name)
{
    const QByteArray from = QFile::encodeName(file);
    const QByteArray to = QFile::encodeName(name);
    if (::link(from.constData(), to.constData()) == 0)
        return SecondName::Linked;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return SecondName::Failed;
    // No replacing rename: a file of that name is never lost.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            return SecondName::Failed;
        // File systems without the flag: the name was free a moment ago, and the archive's lock
        // keeps other backups of this line away.
        if (::access(to.constData(), F_OK) == 0) {
            errno = EEXIST;
            return SecondName::Failed;
        }
        if (::rename(from.constData(), to.constData()) != 0)
            return SecondName::Failed;
    }
    return SecondName::Moved;
}

bool sameFile(const QString &first, const QString &second)
{
    struct stat a = {};
    struct stat b = {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace Platform
