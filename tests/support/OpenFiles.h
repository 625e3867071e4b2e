// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QStringList>

// The files this process holds open in a folder, as /proc/self/fd names them:
// work files made without a name in the folder show there too.
inline QStringList openFilesIn(const QString &folder)
{
    QStringList found;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : descriptors.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = descriptors.filePath(fd);
        const QString target = QFile::symLinkTarget(path);
        if (target.startsWith(folder + QLatin1Char('/')))
            found << path;
    }
    return found;
}

// The disk space an open file takes, in bytes.
inline qint64 allocatedBytes(const QString &descriptorPath)
{
    struct stat st = {};
    if (stat(descriptorPath.toLocal8Bit().constData(), &st) != 0)
        return -1;
    return qint64(st.st_blocks) * 512;
}
