// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/BackupRequest.h"

#include "core/ArchiveName.h"
#include "core/Fields.h"
#include "network/SharePath.h"

namespace Schedule {

namespace {

constexpr QChar kSeparator = QLatin1Char('|');

} // namespace

BackupRequest BackupRequest::fromText(const QString &text)
{
    // The last field has no separator of its own unless the text ends with one.
    const QString fields = text + kSeparator;
    const auto field = [&fields](int k) { return Core::FieldAt(fields, kSeparator, k); };
    return {field(1), field(2), field(3), field(4) != QLatin1String("0"), field(5)};
}

BackupRequest BackupRequest::ofLine(const ScheduleLine &line, const QString &targetFolder)
{
    // A device entry names its folder in its first word only: the folder differs from the entry.
    const QString device = targetFolder != line.target ? line.target : QString();
    return {line.source, targetFolder, line.filter, line.subfolders != QLatin1String("0"), device};
}

QString BackupRequest::toText() const
{
    QString text = source + kSeparator + target + kSeparator + filter + kSeparator +
                   (subfolders ? QLatin1Char('1') : QLatin1Char('0'));
    if (!device.isEmpty())
        text += kSeparator + device;
    return text;
}

QString BackupRequest::archivePath(const Platform::NetworkShares &shares) const
{
    return Core::archivePathIn(Network::localFolder(target, shares), source);
}

QString BackupRequest::namedArchivePath() const
{
    return Core::archivePathIn(target, source);
}

} // namespace Schedule
