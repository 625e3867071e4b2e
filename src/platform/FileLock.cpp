// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace Platform {

FileLock::FileLock(QString path)
    : m_path(std::move(path))
{
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileLock::Outcome FileLock::unavailable(QString reason)
{
    m_failure = std::move(reason);
    return Outcome::Unavailable;
}

FileLock::Outcome FileLock::tryLock()
{
    if (m_fd >= 0)
        return Outcome::Acquired;
    // In a shared folder another user could put a link or a file of their own there first, to
    // block or bypass the lock: neither is followed nor used. O_NONBLOCK keeps a fifo from hanging.
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return unavailable(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
        ::close(fd);
        return unavailable(
            QStringLiteral("le fichier n'appartient pas à cet utilisateur ou n'est pas un fichier"));
    }
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Outcome::HeldElsewhere;
        return unavailable(QString::fromLocal8Bit(std::strerror(error)));
    }
    m_fd = fd;
    return Outcome::Acquired;
}

} // namespace Platform
