// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace Platform {

InstanceLock::InstanceLock(const QString &name)
    : m_path(lockFilePath(name))
{
}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString InstanceLock::lockFilePath(const QString &name)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QLatin1Char('/') + name + QStringLiteral(".lock");
    return QStringLiteral("/tmp/%1-%2.lock").arg(name).arg(::getuid());
}

InstanceLock::Outcome InstanceLock::unavailable(const QString &reason)
{
    m_error =
        QStringLiteral("Le verrou %1, qui empêche Kestrivane de tourner deux fois, n'a pas pu être pris : %2")
            .arg(m_path, reason);
    return Outcome::Unavailable;
}

InstanceLock::Outcome InstanceLock::acquire()
{
    if (m_fd >= 0)
        return Outcome::Acquired;
    // In /tmp another user could put a link or a file of their own there first, to block or
    // bypass the lock: neither is followed nor used. O_NONBLOCK keeps a fifo from hanging the start.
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
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
