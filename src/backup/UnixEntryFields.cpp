// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/UnixEntryFields.h"

#include <limits>
#include <sys/stat.h>

#include <QtEndian>

namespace Backup {

quint32 unixExternalAttributes(quint32 mode)
{
    // A folder also carries the MS-DOS folder bit, which Windows tools read.
    if (S_ISDIR(mode))
        return (quint32(S_IFDIR) | (mode & 07777)) << 16 | 0x10;
    return (quint32(S_IFREG) | (mode & 07777)) << 16;
}

QByteArray extendedTimestampField(qint64 modified)
{
    if (modified < std::numeric_limits<qint32>::min() || modified > std::numeric_limits<qint32>::max())
        return {};
    // The same field in the local header and in the directory: a flag saying
    // only the modification time follows, then the time.
    QByteArray field(9, Qt::Uninitialized);
    qToLittleEndian(kExtendedTimestampId, field.data());
    qToLittleEndian(quint16(5), field.data() + 2);
    field[4] = 0x01;
    qToLittleEndian(qint32(modified), field.data() + 5);
    return field;
}

} // namespace Backup
