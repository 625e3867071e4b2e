// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Backup {

// Most versions the option keeps beside an archive.
constexpr int kMostVersionsKept = 9;

// An archive as an earlier backup made it, kept beside its successor under
// "NAME (yyyy-mm-dd HH-MM).zip", the date of that backup.
struct ArchiveVersion
{
    QString path;
    QDateTime made; // to the minute
};

// The version of `archive` made at that time ("NAME (yyyy-mm-dd HH-MM).zip");
// a second one of the same minute is "NAME (yyyy-mm-dd HH-MM) 2.zip".
QString versionPath(const QString &archive, const QDateTime &made, int sameMinute = 1);

// The versions of an archive in its folder, oldest first: what a restore
// offers beside the archive itself.
QList<ArchiveVersion> versionsOf(const QString &archive);

// The archive as it is now, kept as a version before its successor replaces it.
struct KeptVersion
{
    QString path;
    // The file system has no links: the archive left its name for the
    // version's, and must be given it back if its successor does not come.
    bool moved = false;
};

// Keeps the archive as the version of the backup that last wrote it (its
// modification time). A version of the same file already there (a kill came
// between keeping it and the replacement) is kept as it is. A Core::Failure
// when it cannot be kept.
KeptVersion keepVersion(const QString &archive);

// Gives the archive its name back from a version kept by a move, when no
// successor took that name; false when it could not.
bool giveBack(const QString &archive, const KeptVersion &kept);

// Removes the oldest versions beyond `kept`; the paths removed.
QStringList removeVersionsBeyond(const QString &archive, int kept);

// Removes the oldest version, to make room; its path, empty when none is left.
QString removeOldestVersion(const QString &archive);

} // namespace Backup
