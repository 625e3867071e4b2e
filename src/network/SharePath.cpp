// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "network/SharePath.h"

#include "core/Fields.h"
#include "platform/MountTable.h"
#include "platform/NetworkShares.h"

namespace Network {

namespace {

const QChar kSlash = QLatin1Char('/');

// Only a leading "//" counts here, whereas networkHostOf accepts "//" anywhere in the text.
bool isNetworkFolder(const QString &folder)
{
    return folder.startsWith(QStringLiteral("//"));
}

bool sameName(const QString &a, const QString &b)
{
    // Case-insensitive, so "//SRV/Docs" in the mount table matches "//srv/docs".
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString cifsMount(const QString &host, const QString &share)
{
    const QString source = QStringLiteral("//") + host + kSlash + share;
    for (const Platform::MountEntry &entry : Platform::readMountTable()) {
        // Only cifs and smb3 entries count; a mount of the same source under another file system
        // is ignored.
        if ((entry.fileSystem == QStringLiteral("cifs") || entry.fileSystem == QStringLiteral("smb3")) &&
            sameName(entry.source, source))
            return entry.mountPoint;
    }
    return {};
}

QString shareLocation(const QString &host, const QString &share)
{
    return QStringLiteral("smb://") + host + kSlash + (share.isEmpty() ? QString() : share + kSlash);
}

QString mountedShareOf(const QString &host, const QString &share, const Platform::NetworkShares &shares)
{
    // Both names are needed; a folder that names only a computer has no mounted share.
    if (host.isEmpty() || share.isEmpty())
        return {};
    // A CIFS mount in the mount table is preferred over the desktop's mount of the same share.
    const QString cifs = cifsMount(host, share);
    if (!cifs.isEmpty())
        return cifs;
    const QString location = shareLocation(host, share);
    return shares.mountedFolder(location);
}

QString localFolderOf(const QString &folder, const Platform::NetworkShares &shares)
{
    if (!isNetworkFolder(folder))
        return folder;
    const QString host = networkHostOf(folder);
    const QString share = networkShareOf(folder);
    const QString mounted = mountedShareOf(host, share, shares);
    if (mounted.isEmpty())
        return {};
    // What follows //host/share, with its leading "/".
    const QString rest = folder.mid(2 + host.size() + 1 + share.size());
    // For example, "//srv/docs/a/b" with host "srv" and share "docs" gives mid(2+3+1+4 = 10),
    // which is "/a/b", appended to the mount point.
    return mounted + rest;
}

} // namespace

QString networkHostOf(const QString &folder)
{
    if (!folder.contains(QStringLiteral("//")))
        return {};
    // Fields are counted from the start: "//srv/docs/x" plus "/" gives "", "", "srv", "docs", "x",
    // "", so field 3 is "srv".
    return Core::FieldAt(folder + kSlash, kSlash, 3);
}

QString networkShareOf(const QString &folder)
{
    if (!isNetworkFolder(folder))
        return {};
    // Field 4 is the share; "//srv" gives an empty one.
    return Core::FieldAt(folder + kSlash, kSlash, 4);
}

QString mountedShare(const QString &host, const QString &share, const Platform::NetworkShares &shares)
{
    return mountedShareOf(host, share, shares);
}

bool computerBrowsed(const QString &host, const Platform::NetworkShares &shares)
{
    return !host.isEmpty() && !shares.mountedFolder(shareLocation(host, {})).isEmpty();
}

QString localFolder(const QString &folder, const Platform::NetworkShares &shares)
{
    return localFolderOf(folder, shares);
}

} // namespace Network
