// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DriveCapacity.h"

#include <sys/statvfs.h>

#include <QFile>

namespace Platform {

qint64 espacedisk(const QString &text)
{
    // A network share's capacity is not measured, as on the system the
    // backups come from.
    if (text.isEmpty() || text.startsWith(QStringLiteral("//")))
        return 0;
    struct statvfs info = {};
    if (::statvfs(QFile::encodeName(text).constData(), &info) != 0)
        return 0;
    const quint64 totalBytes = quint64(info.f_blocks) * quint64(info.f_frsize);
    return qint64(totalBytes / 1048576);
}

} // namespace Platform
