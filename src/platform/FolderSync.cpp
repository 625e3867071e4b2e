// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FolderSync.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace Platform {

namespace {

std::function<void(const QString &folder)> &observer()
{
    static std::function<void(const QString &folder)> seen;
    return seen;
}

} // namespace

bool SyncFolderOf(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    if (synced && observer())
        observer()(folder);
    return synced;
}

void SetFolderSyncObserver(std::function<void(const QString &folder)> seen)
{
    observer() = std::move(seen);
}

} // namespace Platform
