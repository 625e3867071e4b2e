// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ArchiveVersions.h"

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/Failure.h"
#include "core/SystemError.h"
#include "platform/FileLinks.h"

namespace Backup {

namespace {

// Minutes only, so two backups in the same minute share a date and are told apart by the number
// versionPath appends.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH-mm");

QString baseName(const QString &archive)
{
    QString name = QFileInfo(archive).fileName();
    // The extension is dropped whatever its case, "Docs.ZIP" giving "Docs"; any other extension
    // stays in the base name.
    if (name.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

} // namespace

QString versionPath(const QString &archive, const QDateTime &made, int sameMinute)
{
    // The first version of a minute has no number: sameMinute 1 gives "NAME (date).zip" and 2
    // gives "NAME (date) 2.zip"; the extension is written in lower case whatever the archive's.
    const QString suffix = sameMinute > 1 ? QStringLiteral(" %1").arg(sameMinute) : QString();
    return QFileInfo(archive).dir().filePath(baseName(archive) + QStringLiteral(" (") +
                                             made.toString(kDateFormat) + QLatin1Char(')') + suffix +
                                             QStringLiteral(".zip"));
}

namespace {

struct Found
{
    ArchiveVersion version;
    int sameMinute;
};

// The versions of the archive, oldest first.
QList<Found> versionsFound(const QString &archive)
{
    // The base name is escaped so that dots or parentheses in it match only themselves; group 1 is
    // the date and group 2 the optional number.
    const QRegularExpression pattern(
        QStringLiteral("^") + QRegularExpression::escape(baseName(archive)) +
        QStringLiteral(" \\((\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d)\\)(?: (\\d+))?\\.zip$"));
    QList<Found> found;
    const QDir folder = QFileInfo(archive).dir();
    // Symbolic links are not listed, so a link in the folder is never taken for a version.
    for (const QString &name : folder.entryList(QDir::Files | QDir::NoSymLinks)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        const QDateTime made = QDateTime::fromString(match.captured(1), kDateFormat);
        // A name of the right shape but with an impossible date is left out.
        if (made.isValid())
            found.append(
                {{folder.filePath(name), made}, match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()});
    }
    // The number is compared as an int, so " 10" sorts after " 2", which comparing the names as
    // text would not do.
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        return a.version.made != b.version.made ? a.version.made < b.version.made
                                                : a.sameMinute < b.sameMinute;
    });
    return found;
}

} // namespace

QList<ArchiveVersion> versionsOf(const QString &archive)
{
    QList<ArchiveVersion> versions;
    for (const Found &each : versionsFound(archive))
        versions.append(each.version);
    return versions;
}

KeptVersion keepVersion(const QString &archive)
{
    // The modification time is cut to the minute by a round trip through the format, so it
    // compares equal to the dates parsed from names.
    const QDateTime made =
        QDateTime::fromString(QFileInfo(archive).lastModified().toString(kDateFormat), kDateFormat);
    // A later version of the same minute sorts after the earlier ones, even when the oldest of them are gone.
    int sameMinute = 1;
    for (const Found &each : versionsFound(archive)) {
        if (each.version.made != made)
            continue;
        // A version of that minute that is already this very file is returned as it is, without a
        // second name.
        if (Platform::sameFile(each.version.path, archive))
            return {each.version.path, false};
        // Versions come oldest first, so this ends one past the highest number of that minute.
        sameMinute = each.sameMinute + 1;
    }
    for (;; ++sameMinute) {
        const QString path = versionPath(archive, made, sameMinute);
        // A name already taken makes the next number be tried; any other failure leaves the
        // archive under its name and throws.
        switch (Platform::linkOrMove(archive, path)) {
        case Platform::SecondName::Linked:
            return {path, false};
        case Platform::SecondName::Moved:
            return {path, true};
        case Platform::SecondName::Failed:
            if (errno == EEXIST)
                continue;
            const int code = errno;
            throw Core::Failure(QStringLiteral("Impossible de garder l'archive %1 comme version %2 : %3 ; "
                                               "l'archive est restée telle qu'elle était")
                                    .arg(archive, QFileInfo(path).fileName(), Core::systemErrorText(code)),
                                Core::Failure::Kind::Other, Core::systemErrorOriginal(code));
        }
    }
}

bool giveBack(const QString &archive, const KeptVersion &kept)
{
    // Nothing to give back when the version was a link, or when a successor already holds the
    // name.
    if (!kept.moved || QFileInfo::exists(archive))
        return true;
    return QFile::rename(kept.path, archive);
}

QStringList removeVersionsBeyond(const QString &archive, int kept)
{
    QStringList removed;
    const QList<ArchiveVersion> versions = versionsOf(archive);
    // Nothing goes when kept reaches the count; with 12 versions and 9 kept, indexes 0 to 2 are
    // tried, and one that cannot be removed stays and is left out of the result.
    for (qsizetype i = 0; i < versions.size() - kept; ++i) {
        if (QFile::remove(versions.at(i).path))
            removed.append(versions.at(i).path);
    }
    return removed;
}

QString removeOldestVersion(const QString &archive)
{
    // The oldest version that can be removed goes; one that cannot is passed over for the next.
    for (const ArchiveVersion &version : versionsOf(archive)) {
        if (QFile::remove(version.path))
            return version.path;
    }
    return {};
}

} // namespace Backup
