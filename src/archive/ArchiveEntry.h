// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Archive {

struct CentralRecord;

// One entry of an archive as a reader hands it on.
struct ArchiveEntry
{
    enum class Kind
    {
        File,
        Folder,
        Other, // a link, a device: never restored
    };

    quint64 index = 0; // its place in the directory
    QByteArray name;   // the stored bytes, a folder's without its final "/"
    Kind kind = Kind::File;
    bool encrypted = false;
    quint16 method = 0;
    quint32 crc = 0;
    quint64 size = 0;
    quint64 compressedSize = 0;
    quint64 localHeaderOffset = 0;
    qint64 modified = 0;         // seconds since the epoch, to the second when the entry says so
    std::optional<quint32> mode; // permission bits, when it was made on Unix

    QString displayName() const;
};

// The entry a directory record describes.
ArchiveEntry entryOf(const CentralRecord &record, quint64 index);

// Why a stored name cannot become a path under a destination folder: absolute, climbing out
// with "..", empty parts, a zero byte, too long; nothing when it can.
std::optional<QString> nameRefusal(const QByteArray &name);

// Seconds since the epoch of an MS-DOS date and time (date in the high 16 bits), in local time.
qint64 dosDateTimeToEpoch(quint32 dosDateTime);

} // namespace Archive
