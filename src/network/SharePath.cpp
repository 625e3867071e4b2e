// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "network/SharePath.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "core/Fields.h"
#include "platform/MountTable.h"

namespace Network {

namespace {

const QChar kSlash = QLatin1Char('/');

bool isNetworkFolder(const QString &folder)
{
    return folder.startsWith(QStringLiteral("//"));
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString cifsMount(const QString &host, const QString &share)
{
    const QString source = QStringLiteral("//") + host + kSlash + share;
    for (const Platform::MountEntry &entry : Platform::readMountTable()) {
        if ((entry.fileSystem == QStringLiteral("cifs") || entry.fileSystem == QStringLiteral("smb3")) &&
            sameName(entry.source, source))
            return entry.mountPoint;
    }
    return {};
}

// GVfs names a share's folder "smb-share:server=host,share=name[,user=...]",
// its values %-escaped.
QString gvfsMount(const QString &host, const QString &share)
{
    const QDir gvfs(gvfsFolder());
    const QStringList names =
        gvfs.entryList({QStringLiteral("smb-share:*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &name : names) {
        QString server;
        QString shareName;
        for (const QString &pair : name.mid(name.indexOf(QLatin1Char(':')) + 1).split(QLatin1Char(','))) {
            const QString value = QUrl::fromPercentEncoding(pair.section(QLatin1Char('='), 1).toUtf8());
            if (pair.startsWith(QStringLiteral("server=")))
                server = value;
            else if (pair.startsWith(QStringLiteral("share=")))
                shareName = value;
        }
        if (sameName(server, host) && sameName(shareName, share))
            return gvfs.filePath(name);
    }
    return {};
}

} // namespace

QString networkHostOf(const QString &folder)
{
    if (!folder.contains(QStringLiteral("//")))
        return {};
    return Core::FieldAt(folder + kSlash, kSlash, 3);
}

QString networkShareOf(const QString &folder)
{
    if (!isNetworkFolder(folder))
        return {};
    return Core::FieldAt(folder + kSlash, kSlash, 4);
}

QString gvfsFolder()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) {
        // GLib's own fallback when there is no runtime folder.
        runtime = qEnvironmentVariable("XDG_CACHE_HOME");
        if (runtime.isEmpty())
            runtime = QDir::homePath() + QStringLiteral("/.cache");
    }
    return runtime + QStringLiteral("/gvfs");
}

QString mountedShare(const QString &host, const QString &share)
{
    if (host.isEmpty() || share.isEmpty())
        return {};
    const QString cifs = cifsMount(host, share);
    return cifs.isEmpty() ? gvfsMount(host, share) : cifs;
}

bool computerBrowsed(const QString &host)
{
    const QStringList names =
        QDir(gvfsFolder())
            .entryList({QStringLiteral("smb-server:*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &name : names) {
        for (const QString &pair : name.mid(name.indexOf(QLatin1Char(':')) + 1).split(QLatin1Char(','))) {
            if (pair.startsWith(QStringLiteral("server=")) &&
                sameName(QUrl::fromPercentEncoding(pair.section(QLatin1Char('='), 1).toUtf8()), host))
                return true;
        }
    }
    return false;
}

QString localFolder(const QString &folder)
{
    if (!isNetworkFolder(folder))
        return folder;
    const QString host = networkHostOf(folder);
    const QString share = networkShareOf(folder);
    const QString mounted = mountedShare(host, share);
    if (mounted.isEmpty())
        return {};
    // What follows //host/share, with its leading "/".
    const QString rest = folder.mid(2 + host.size() + 1 + share.size());
    return mounted + rest;
}

} // namespace Network
