// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QtGlobal>

namespace Archive {

// One record of an archive's central directory, ZIP64 sizes and offset resolved.
struct CentralRecord
{
    QByteArray name;    // the stored bytes, whatever their encoding
    quint16 madeBy = 0; // the system in the high byte
    quint16 flags = 0;
    quint16 method = 0;
    quint32 dosDateTime = 0; // date in the high 16 bits
    quint32 crc = 0;
    quint32 externalAttributes = 0;
    quint64 compressedSize = 0;
    quint64 size = 0;
    quint64 localHeaderOffset = 0;
    QByteArray bytes; // the whole record as stored, to be copied into a new directory
    QByteArrayView extra() const;
};

// Where the last central directory of an archive file lies: the one its end
// records name, whatever lies before it.
struct DirectoryLocation
{
    quint64 entries = 0;
    quint64 offset = 0;
    quint64 size = 0;
    quint64 fileLength = 0;
};

// Reads the central directory of an archive open as a file descriptor, one
// record at a time, so that a directory of a million entries is never held
// in memory. Both return nothing (false) for a file that is not a ZIP archive
// or whose directory is damaged, with errno set when reading failed.
std::optional<DirectoryLocation> locateCentralDirectory(int fd);
bool forEachCentralRecord(int fd, const DirectoryLocation &location,
                          const std::function<void(const CentralRecord &)> &visit);

// The data of the extra field of that id among extra fields, if there is one.
std::optional<QByteArrayView> extraField(QByteArrayView extra, quint16 id);

} // namespace Archive
