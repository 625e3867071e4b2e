// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ArchiveLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include "platform/Descriptor.h"
#include "platform/Pause.h"

namespace Backup {

namespace {

constexpr std::chrono::milliseconds kRetryStep{50};

// The runtime folder is private to the user and emptied at logout; without one, a folder of the
// user's own in the temporary folder.
QString lockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString base =
        !runtime.isEmpty() && QFileInfo(runtime).isDir()
            ? runtime
            : QDir::tempPath() + QStringLiteral("/kestrivane-") + QString::number(Platform::userNumber());
    const QString folder = base + QStringLiteral("/kestrivane-locks");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

// The same archive reached through another spelling of its folder is the same lock.
QString canonicalArchive(const QString &archive)
{
    const QFileInfo info(archive);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

} // namespace

ArchiveLock::ArchiveLock(const QString &archive)
    : m_lock(lockFilePath(archive))
{
}

QString ArchiveLock::lockFilePath(const QString &archive)
{
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(canonicalArchive(archive)), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    return lockFolder() + QLatin1Char('/') + QString::fromLatin1(key) + QStringLiteral(".lock");
}

ArchiveLock::Result ArchiveLock::acquire(std::chrono::milliseconds wait)
{
    Platform::EventLoopPause pause;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        switch (m_lock.tryLock()) {
        case Platform::FileLock::Outcome::Acquired:
            return Result::Acquired;
        case Platform::FileLock::Outcome::Unavailable:
            return Result::Unavailable;
        case Platform::FileLock::Outcome::HeldElsewhere:
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return Result::HeldByOther;
        pause.wait(kRetryStep);
    }
}

} // namespace Backup
