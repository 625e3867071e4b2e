// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ZipAppender.h"

#include <cerrno>

#include <QList>
#include <QtEndian>

#include "archive/ZipSignatures.h"
#include "backup/UnixEntryFields.h"

namespace Backup {

namespace {

// A size or offset equal to 0xFFFFFFFF is itself the ZIP64 marker, so the tests use >= rather than
// >.
constexpr quint64 kMax32 = 0xFFFFFFFF;
constexpr quint64 kMax16 = 0xFFFF;
constexpr quint16 kUtf8NameBit = 0x0800;
// Made on Unix by a writer of version 4.5: the external attributes hold the file's mode.
constexpr quint16 kMadeBy = kMadeByUnix << 8 | 45;
// Writes are gathered into a buffer of this size before m_write is called.
constexpr qsizetype kBufferSize = 1024 * 1024;
// Directory records of new entries kept in memory before they go to a work file.
constexpr qsizetype kRecordsInMemory = 4 * 1024 * 1024;

// Little-endian field builder; each value is truncated to its field's width.
class Bytes
{
public:
    Bytes &u16(quint64 value)
    {
        char at[2];
        qToLittleEndian(quint16(value), at);
        m_data.append(at, 2);
        return *this;
    }
    Bytes &u32(quint64 value)
    {
        char at[4];
        qToLittleEndian(quint32(value), at);
        m_data.append(at, 4);
        return *this;
    }
    Bytes &u64(quint64 value)
    {
        char at[8];
        qToLittleEndian(value, at);
        m_data.append(at, 8);
        return *this;
    }
    Bytes &raw(const QByteArray &bytes)
    {
        m_data.append(bytes);
        return *this;
    }
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};

// The ZIP64 extra field with the given values; none without values.
QByteArray zip64Extra(const QList<quint64> &values)
{
    // Header id 1, then 8 bytes per value: two values give 4 + 16 = 20 bytes.
    if (values.isEmpty())
        return {};
    Bytes extra;
    extra.u16(0x0001).u16(values.size() * 8);
    for (quint64 value : values)
        extra.u64(value);
    return extra.data();
}

quint64 capped32(quint64 value)
{
    return qMin(value, kMax32);
}

} // namespace

ZipAppender::ZipAppender(Write write, quint64 start, const QString &workFolder)
    : m_write(std::move(write))
    , m_workFolder(workFolder)
    , m_position(start)
{
    m_buffer.reserve(kBufferSize);
}

ZipAppender::~ZipAppender() = default;

// Flushing first keeps the output in order, since a piece of kBufferSize or more then finds the
// buffer empty and is written directly. m_position counts bytes handed over, so it is always the
// archive offset of the next byte.
void ZipAppender::put(const char *data, qint64 size)
{
    if (m_buffer.size() + size > kBufferSize)
        flush();
    if (size >= kBufferSize)
        m_write(data, size);
    else
        m_buffer.append(data, size);
    m_position += quint64(size);
}

void ZipAppender::flush()
{
    if (m_buffer.isEmpty())
        return;
    m_write(m_buffer.constData(), m_buffer.size());
    m_buffer.resize(0);
}

void ZipAppender::add(const QByteArray &name, bool utf8Name, const CompressedItem &item, quint32 dosDateTime,
                      quint16 levelBits, const std::function<void(qint64)> &copied)
{
    const quint64 offset = m_position;
    const auto size = quint64(item.size);
    const auto compressedSize = quint64(item.compressedSize);
    const bool zip64Sizes = size >= kMax32 || compressedSize >= kMax32;
    const quint16 flags = (utf8Name ? kUtf8NameBit : 0) | (item.deflated ? levelBits : 0);
    const quint16 method = item.deflated ? 8 : 0;
    // Version 4.5 is needed when any ZIP64 field can appear, for example an entry starting at 5
    // GiB; otherwise 2.0.
    const quint16 needed = zip64Sizes || offset >= kMax32 ? 45 : 20;

    // The local header names both sizes in its ZIP64 field whenever one needs it.
    const QByteArray timestamp = extendedTimestampField(item.modified);
    const QByteArray localExtra =
        (zip64Sizes ? zip64Extra({size, compressedSize}) : QByteArray()) + timestamp;
    Bytes local;
    local.u32(Archive::kLocalSignature).u16(needed).u16(flags).u16(method);
    local.u16(dosDateTime & 0xFFFF).u16(dosDateTime >> 16).u32(item.crc);
    // With ZIP64 sizes both local fields hold the marker, and the extra field carries size then
    // compressed size.
    local.u32(zip64Sizes ? kMax32 : compressedSize).u32(zip64Sizes ? kMax32 : size);
    local.u16(name.size()).u16(localExtra.size()).raw(name).raw(localExtra);
    put(local.data().constData(), local.data().size());

    const std::unique_ptr<QIODevice> data = item.openData();
    if (!data)
        throw AppendError{EIO};
    char chunk[64 * 1024];
    qint64 done = 0;
    for (qint64 count; (count = data->read(chunk, sizeof chunk)) > 0;) {
        put(chunk, count);
        done += count;
        if (copied)
            copied(done);
    }
    // The header already declared compressedSize, so a data stream of any other length is an
    // error.
    if (done != item.compressedSize)
        throw AppendError{EIO};

    // The directory record names in its ZIP64 field only what does not fit.
    QList<quint64> wide;
    // Only the values that overflow go into the ZIP64 field, in the order size, compressed size,
    // offset.
    if (size >= kMax32)
        wide << size;
    if (compressedSize >= kMax32)
        wide << compressedSize;
    if (offset >= kMax32)
        wide << offset;
    const QByteArray extra = zip64Extra(wide) + timestamp;
    Bytes record;
    record.u32(Archive::kRecordSignature).u16(kMadeBy).u16(needed).u16(flags).u16(method);
    record.u16(dosDateTime & 0xFFFF).u16(dosDateTime >> 16).u32(item.crc);
    record.u32(capped32(compressedSize)).u32(capped32(size));
    // Comment length, disk number and internal attributes are all 0.
    record.u16(name.size()).u16(extra.size()).u16(0).u16(0).u16(0).u32(unixExternalAttributes(item.mode));
    record.u32(capped32(offset)).raw(name).raw(extra);
    // Held until finish, which writes it into the directory; m_entries counts it for the end
    // record.
    putRecordAside(record.data());
    ++m_entries;
}

// Rewrites the old central record's local header offset to where the entry now lands. When the
// offset field at 42 is the marker, the real one is in the ZIP64 field after each size that is
// also marked: with only the compressed size (field 20) marked, at = field start + 4 + 8.
void ZipAppender::copyEntry(QByteArray record, qint64 size, const std::function<qint64(char *, qint64)> &read)
{
    // The offset is in the record, or in its ZIP64 field after the sizes that need one.
    qsizetype at = 42;
    if (qFromLittleEndian<quint32>(record.constData() + 42) == kMax32) {
        const qsizetype nameLength = qFromLittleEndian<quint16>(record.constData() + 28);
        const qsizetype extraLength = qFromLittleEndian<quint16>(record.constData() + 30);
        for (qsizetype extra = 46 + nameLength; extra + 4 <= 46 + nameLength + extraLength;) {
            const quint16 id = qFromLittleEndian<quint16>(record.constData() + extra);
            const quint16 length = qFromLittleEndian<quint16>(record.constData() + extra + 2);
            if (id == 0x0001) {
                at = extra + 4;
                for (const qsizetype field : {24, 20}) {
                    if (qFromLittleEndian<quint32>(record.constData() + field) == kMax32)
                        at += 8;
                }
                break;
            }
            extra += 4 + length;
        }
        // at still 42 means no ZIP64 field was found; the second test keeps the 8-byte write
        // inside the record.
        if (at == 42 || at + 8 > record.size())
            throw AppendError{EINVAL};
        qToLittleEndian(m_position, record.data() + at);
    } else {
        qToLittleEndian(quint32(m_position), record.data() + at);
    }
    char chunk[64 * 1024];
    // Copies exactly size bytes; a read of 0 means the source ended early.
    for (qint64 done = 0; done < size;) {
        const qint64 count = read(chunk, qMin<qint64>(sizeof chunk, size - done));
        if (count <= 0)
            throw AppendError{count < 0 ? errno : EIO};
        put(chunk, count);
        done += count;
    }
    putRecordAside(record);
    ++m_entries;
}

void ZipAppender::putRecordAside(const QByteArray &record)
{
    // Records stay in memory until the next one would pass 4 MiB; from then on every record goes
    // to a work file. finish writes memory records first, so entry order is kept.
    if (!m_recordsFile && m_records.size() + record.size() > kRecordsInMemory) {
        m_recordsFile =
            std::make_unique<QTemporaryFile>(m_workFolder + QStringLiteral("/.kestrivane-XXXXXX"));
        errno = 0;
        if (!m_recordsFile->open())
            throw AppendError{errno ? errno : EIO};
    }
    if (!m_recordsFile) {
        m_records.append(record);
        return;
    }
    errno = 0;
    if (m_recordsFile->write(record) != record.size())
        throw AppendError{errno ? errno : EIO};
}

void ZipAppender::beginDirectory()
{
    // Must come after the last entry and before keepRecord, since the end record reports the
    // directory from here.
    m_directoryStart = m_position;
}

void ZipAppender::keepRecord(const QByteArray &record)
{
    put(record.constData(), record.size());
    ++m_entries;
}

void ZipAppender::finish()
{
    // Directory order: records kept with keepRecord, already put, then the in-memory records, then
    // the work file's.
    put(m_records.constData(), m_records.size());
    m_records = QByteArray();
    if (m_recordsFile) {
        errno = 0;
        if (!m_recordsFile->flush() || !m_recordsFile->seek(0))
            throw AppendError{errno ? errno : EIO};
        QByteArray chunk(kBufferSize, Qt::Uninitialized);
        for (qint64 count; (count = m_recordsFile->read(chunk.data(), chunk.size())) != 0;) {
            if (count < 0)
                throw AppendError{errno ? errno : EIO};
            put(chunk.constData(), count);
        }
        m_recordsFile.reset();
    }

    const quint64 directoryEnd = m_position;
    const quint64 directorySize = directoryEnd - m_directoryStart;
    // ZIP64 end records are added when any count or offset overflows: 70000 entries gives zip64,
    // and the classic end record carries 65535.
    const bool zip64 = m_entries >= kMax16 || directorySize >= kMax32 || m_directoryStart >= kMax32;
    Bytes end;
    if (zip64) {
        // The ZIP64 end record's size, 44, excludes its leading 12 bytes; the locator points at
        // directoryEnd, where that record begins, and names one disk.
        end.u32(Archive::kZip64EndSignature).u64(44).u16(kMadeBy).u16(45).u32(0).u32(0);
        end.u64(m_entries).u64(m_entries).u64(directorySize).u64(m_directoryStart);
        end.u32(Archive::kZip64LocatorSignature).u32(0).u64(directoryEnd).u32(1);
    }
    const quint64 entries16 = m_entries >= kMax16 ? kMax16 : m_entries;
    end.u32(Archive::kEndSignature).u16(0).u16(0).u16(entries16).u16(entries16);
    end.u32(zip64 ? kMax32 : directorySize).u32(zip64 ? kMax32 : m_directoryStart).u16(0);
    put(end.data().constData(), end.data().size());
    // Without this last flush the end record could stay in the buffer and never reach m_write.
    flush();
}

} // namespace Backup
