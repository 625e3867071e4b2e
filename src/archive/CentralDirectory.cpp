// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/CentralDirectory.h"

#include <cerrno>
#include <sys/stat.h>

#include <QtEndian>

#include "archive/ZipSignatures.h"
#include "platform/Descriptor.h"

namespace Archive {

namespace {

// The fixed end record; its comment's length is at byte 20.
constexpr qint64 kEndSize = 22;
// The ZIP64 locator sits just before the end record and gives the ZIP64 end record's offset at
// byte 8.
constexpr qint64 kZip64LocatorSize = 20;
constexpr qint64 kZip64EndSize = 56;
constexpr qint64 kRecordSize = 46;
constexpr qint64 kLongestComment = 0xFFFF;
// The directory is read through a window of at least this many bytes.
constexpr qint64 kReadChunk = 1024 * 1024;

template <typename T> T le(const char *at)
{
    return qFromLittleEndian<T>(at);
}

// The ZIP64 extra field holds, in this order, only the values whose 32-bit
// field is all ones.
bool readZip64Extra(const char *extra, qint64 length, CentralRecord &record, bool sizeMax, bool compressedMax,
                    bool offsetMax)
{
    // Walks the extra fields; a field whose length runs past the extra data makes the record
    // unreadable.
    for (qint64 at = 0; at + 4 <= length;) {
        const quint16 id = le<quint16>(extra + at);
        const quint16 size = le<quint16>(extra + at + 2);
        if (at + 4 + size > length)
            return false;
        if (id == 0x0001) {
            const char *field = extra + at + 4;
            const char *end = field + size;
            // With the size and the offset at all ones but not the compressed size, the field must
            // hold 16 bytes: the size at 0, the offset at 8.
            for (auto [wanted, value] :
                 {std::pair{sizeMax, &record.size}, std::pair{compressedMax, &record.compressedSize},
                  std::pair{offsetMax, &record.localHeaderOffset}}) {
                if (!wanted)
                    continue;
                if (field + 8 > end)
                    return false;
                *value = le<quint64>(field);
                field += 8;
            }
            // Bytes left in the field after the wanted values are ignored.
            return true;
        }
        at += 4 + size;
    }
    // With no ZIP64 field, the record is sound only if no value needed one.
    return !sizeMax && !compressedMax && !offsetMax;
}

} // namespace

QByteArrayView CentralRecord::extra() const
{
    // bytes holds the whole record, as forEachCentralRecord stores it, so the extra field follows
    // the fixed part and the name.
    const qsizetype nameLength = le<quint16>(bytes.constData() + 28);
    const qsizetype extraLength = le<quint16>(bytes.constData() + 30);
    return QByteArrayView(bytes).sliced(kRecordSize + nameLength, extraLength);
}

std::optional<QByteArrayView> extraField(QByteArrayView extra, quint16 id)
{
    // Returns the first field with the id; a field running past the end stops the search with
    // nothing.
    for (qsizetype at = 0; at + 4 <= extra.size();) {
        const quint16 fieldId = le<quint16>(extra.data() + at);
        const qsizetype size = le<quint16>(extra.data() + at + 2);
        if (at + 4 + size > extra.size())
            return std::nullopt;
        if (fieldId == id)
            return extra.sliced(at + 4, size);
        at += 4 + size;
    }
    return std::nullopt;
}

std::optional<DirectoryLocation> locateCentralDirectory(int fd)
{
    const std::optional<struct stat> info = Platform::statusOf(fd);
    if (!info)
        return std::nullopt;
    // Cleared once the status is known, so a failure below that leaves errno at zero is in the
    // file's bytes.
    errno = 0;
    const auto length = quint64(info->st_size);
    if (length < quint64(kEndSize))
        return std::nullopt;
    // Room for the longest comment and a ZIP64 locator: a 1 MB file is searched in its last 65577
    // bytes, a 100-byte file whole.
    const qint64 tailSize = qint64(qMin<quint64>(length, kEndSize + kLongestComment + kZip64LocatorSize));
    const quint64 tailStart = length - quint64(tailSize);
    QByteArray tail(tailSize, Qt::Uninitialized);
    qint64 read = 0;
    if (!Platform::readAt(fd, tailStart, tail.data(), tailSize, read) || read != tailSize)
        return std::nullopt;
    // The last end record whose comment reaches the end of the file exactly.
    for (qint64 at = tailSize - kEndSize; at >= 0; --at) {
        const char *end = tail.constData() + at;
        if (le<quint32>(end) != kEndSignature || at + kEndSize + le<quint16>(end + 20) != tailSize)
            continue;
        DirectoryLocation location;
        location.fileLength = length;
        // The total count of entries in the directory, then its size and its offset.
        location.entries = le<quint16>(end + 10);
        location.size = le<quint32>(end + 12);
        location.offset = le<quint32>(end + 16);
        if (at >= kZip64LocatorSize && le<quint32>(end - kZip64LocatorSize) == kZip64LocatorSignature) {
            const quint64 zip64End = le<quint64>(end - kZip64LocatorSize + 8);
            // The ZIP64 end record and its locator must lie before the end record; the first
            // comparison keeps the sum from wrapping.
            if (zip64End > length || zip64End + kZip64EndSize + kZip64LocatorSize > tailStart + quint64(at))
                return std::nullopt;
            char record[kZip64EndSize];
            if (!Platform::readAt(fd, zip64End, record, kZip64EndSize, read) || read != kZip64EndSize ||
                le<quint32>(record) != kZip64EndSignature)
                return std::nullopt;
            location.entries = le<quint64>(record + 32);
            location.size = le<quint64>(record + 40);
            location.offset = le<quint64>(record + 48);
        }
        // The end record's offset in the file; the directory must end at or before it.
        const quint64 directoryEnd = tailStart + quint64(at);
        if (location.offset > directoryEnd || location.size > directoryEnd - location.offset)
            return std::nullopt;
        return location;
    }
    return std::nullopt;
}

bool forEachCentralRecord(int fd, const DirectoryLocation &location,
                          const std::function<void(const CentralRecord &)> &visit)
{
    QByteArray buffer;
    quint64 bufferStart = location.offset; // file offset of buffer[0]
    quint64 at = location.offset;
    const quint64 end = location.offset + location.size;
    // Makes [at, at + size) readable in the buffer.
    const auto need = [&](qint64 size) {
        if (at + quint64(size) > end)
            return false;
        if (at + quint64(size) <= bufferStart + quint64(buffer.size()))
            return true;
        // Drops the bytes before at, then reads so that the buffer holds max(size, kReadChunk)
        // bytes from at: 10 bytes kept of a 46-byte record call for 1 MiB minus 10 more.
        buffer.remove(0, qsizetype(at - bufferStart));
        bufferStart = at;
        const qint64 wanted = qMax<qint64>(size, kReadChunk) - buffer.size();
        const qsizetype kept = buffer.size();
        buffer.resize(kept + wanted);
        qint64 read = 0;
        if (!Platform::readAt(fd, bufferStart + quint64(kept), buffer.data() + kept, wanted, read))
            return false;
        buffer.resize(kept + read);
        // A read cut short by the end of the file fails only if it left fewer than size bytes.
        return buffer.size() >= size;
    };
    CentralRecord record;
    // Exactly the announced number of records is read.
    for (quint64 index = 0; index < location.entries; ++index) {
        if (!need(kRecordSize))
            return false;
        const char *fixed = buffer.constData() + (at - bufferStart);
        if (le<quint32>(fixed) != kRecordSignature)
            return false;
        const qint64 nameLength = le<quint16>(fixed + 28);
        const qint64 extraLength = le<quint16>(fixed + 30);
        const qint64 commentLength = le<quint16>(fixed + 32);
        const qint64 total = kRecordSize + nameLength + extraLength + commentLength;
        if (!need(total))
            return false;
        // need may have moved the buffer, so the pointer is taken again.
        fixed = buffer.constData() + (at - bufferStart);
        record.madeBy = le<quint16>(fixed + 4);
        record.flags = le<quint16>(fixed + 8);
        record.method = le<quint16>(fixed + 10);
        record.crc = le<quint32>(fixed + 16);
        record.externalAttributes = le<quint32>(fixed + 38);
        // The date goes in the high 16 bits, as dosDateTimeToEpoch expects.
        record.dosDateTime = quint32(le<quint16>(fixed + 14)) << 16 | le<quint16>(fixed + 12);
        record.compressedSize = le<quint32>(fixed + 20);
        record.size = le<quint32>(fixed + 24);
        record.localHeaderOffset = le<quint32>(fixed + 42);
        record.name = QByteArray(fixed + kRecordSize, nameLength);
        // The whole record, comment included, so that extra() can find the extra field later.
        record.bytes = QByteArray(fixed, total);
        if (!readZip64Extra(fixed + kRecordSize + nameLength, extraLength, record, record.size == 0xFFFFFFFF,
                            record.compressedSize == 0xFFFFFFFF, record.localHeaderOffset == 0xFFFFFFFF))
            return false;
        // The same record is overwritten at each step, so visit must copy whatever it keeps.
        visit(record);
        at += quint64(total);
    }
    // The records must fill the directory's announced size exactly.
    return at == end;
}

} // namespace Archive
