// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveEntry.h"

#include <climits>
#include <ctime>
#include <sys/stat.h>

#include <QFile>
#include <QHash>
#include <QtEndian>

#include "archive/CentralDirectory.h"

namespace Archive {

namespace {

constexpr quint16 kEncryptedBit = 0x0001;
constexpr quint16 kExtendedTimestampId = 0x5455;
constexpr quint8 kUnix = 3;
constexpr qsizetype kMostHourStarts = 1 << 16;

} // namespace

QString ArchiveEntry::displayName() const
{
    return QFile::decodeName(name);
}

qint64 dosDateTimeToEpoch(quint32 dosDateTime)
{
    const quint32 date = dosDateTime >> 16;
    const quint32 time = dosDateTime & 0xFFFF;
    const quint32 hour = time >> 11;
    // mktime() reads the time zone's file again at every call: a million entries spent most of their
    // listing there. The start of each local hour is computed once; minutes and seconds add to it.
    thread_local QHash<quint32, qint64> hourStarts;
    const quint32 key = (date << 5) | hour;
    auto found = hourStarts.constFind(key);
    if (found == hourStarts.cend()) {
        // An archive of made-up dates must not grow it without end.
        if (hourStarts.size() >= kMostHourStarts)
            hourStarts.clear();
        struct tm parts = {};
        parts.tm_year = int(date >> 9) + 80;
        parts.tm_mon = int((date >> 5) & 0x0F) - 1;
        parts.tm_mday = int(date & 0x1F);
        parts.tm_hour = int(hour);
        parts.tm_isdst = -1;
        found = hourStarts.insert(key, qint64(::mktime(&parts)));
    }
    return *found + int((time >> 5) & 0x3F) * 60 + int(time & 0x1F) * 2;
}

ArchiveEntry entryOf(const CentralRecord &record, quint64 index)
{
    ArchiveEntry entry;
    entry.index = index;
    entry.name = record.name;
    entry.encrypted = record.flags & kEncryptedBit;
    entry.method = record.method;
    entry.crc = record.crc;
    entry.size = record.size;
    entry.compressedSize = record.compressedSize;
    entry.localHeaderOffset = record.localHeaderOffset;
    const quint32 unixMode = record.externalAttributes >> 16;
    if (record.madeBy >> 8 == kUnix && unixMode != 0)
        entry.mode = unixMode & 07777;
    const bool folderName = entry.name.endsWith('/');
    if (folderName || (entry.mode && S_ISDIR(unixMode)))
        entry.kind = ArchiveEntry::Kind::Folder;
    else if (entry.mode && (unixMode & S_IFMT) != 0 && !S_ISREG(unixMode))
        entry.kind = ArchiveEntry::Kind::Other;
    if (folderName)
        entry.name.chop(1);
    // The extended timestamp's modification time when its flag says it is there.
    const std::optional<QByteArrayView> timestamp = extraField(record.extra(), kExtendedTimestampId);
    if (timestamp && timestamp->size() >= 5 && ((*timestamp)[0] & 0x01))
        entry.modified = qFromLittleEndian<qint32>(timestamp->data() + 1);
    else
        entry.modified = dosDateTimeToEpoch(record.dosDateTime);
    return entry;
}

std::optional<QString> nameRefusal(const QByteArray &name)
{
    if (name.isEmpty())
        return QStringLiteral("nom vide");
    if (name.contains('\0'))
        return QStringLiteral("nom qui n'est pas un chemin valable");
    if (name.startsWith('/'))
        return QStringLiteral("chemin absolu");
    if (name.size() >= PATH_MAX)
        return QStringLiteral("nom trop long");
    for (const QByteArray &part : name.split('/')) {
        if (part == "..")
            return QStringLiteral("« .. » sortirait du dossier de destination");
        if (part.isEmpty() || part == ".")
            return QStringLiteral("nom qui n'est pas un chemin valable");
        if (part.size() > NAME_MAX)
            return QStringLiteral("nom trop long");
    }
    return std::nullopt;
}

} // namespace Archive
