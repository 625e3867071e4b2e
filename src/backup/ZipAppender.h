// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include "backup/ItemCompressor.h"

namespace Backup {

// A write that failed: errno.
struct AppendError
{
    int code;
};

// Writes ZIP entries whose data is compressed ahead, then a central
// directory and the end records, ZIP64 ones where sizes, offsets or the count
// of entries need them, as one stream from a given offset of the archive: a
// new archive from offset 0, or new entries after the end of an existing one,
// whose directory records are copied into the new directory. The directory
// records of the new entries wait in memory, then past a few MiB in a work
// file, so memory does not grow with the number of entries. Errors are
// AppendError.
class ZipAppender final
{
public:
    using Write = std::function<void(const char *data, qint64 size)>;

    // write puts bytes at the end of what it wrote before; the first ones go at start.
    ZipAppender(Write write, quint64 start, const QString &workFolder);
    ~ZipAppender();
    ZipAppender(const ZipAppender &) = delete;
    ZipAppender &operator=(const ZipAppender &) = delete;

    // One entry: its local header and its data. utf8Name sets general
    // purpose bit 11; levelBits are bits 1 and 2 of a deflated entry.
    // copied(bytes) is called as the data goes out.
    void add(const QByteArray &name, bool utf8Name, const CompressedItem &item, quint32 dosDateTime,
             quint16 levelBits, const std::function<void(qint64 copied)> &copied = {});

    // An entry copied from another archive as it is stored there: its local
    // header and data, size bytes that read(buffer, count) gives in order,
    // and its directory record, whose offset is set to where it lands here,
    // which is never further than where it was.
    void copyEntry(QByteArray record, qint64 size, const std::function<qint64(char *, qint64)> &read);

    // The directory: first the records kept from the existing archive, as
    // they are stored, then those of the entries added, then the end records.
    void beginDirectory();
    void keepRecord(const QByteArray &record);
    void finish();

    // Where the next byte goes.
    quint64 position() const { return m_position; }

private:
    void put(const char *data, qint64 size);
    void putRecordAside(const QByteArray &record);
    void flush();

    Write m_write;
    QString m_workFolder;
    quint64 m_position;
    QByteArray m_buffer;
    quint64 m_entries = 0;
    quint64 m_directoryStart = 0;
    QByteArray m_records; // of the entries added
    std::unique_ptr<QTemporaryFile> m_recordsFile;
};

} // namespace Backup
