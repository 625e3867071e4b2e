// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/StreamedArchive.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <future>

#include <QUtf8StringView>
#include <QtEndian>

#include "archive/ZipSignatures.h"
#include "backup/AppendJournal.h"
#include "backup/ArchiveEvents.h"
#include "platform/Descriptor.h"
#include "platform/ReplacementFile.h"

namespace Backup {

namespace {

// General purpose bit 3: the CRC and sizes of the entry follow its data in a data descriptor, so
// copyLiveEntries must copy that descriptor with the entry.
constexpr quint16 kDescriptorBit = 0x0008;

// The disk is asked to start on what was written after this much, so that
// the flush at the end has little left to wait for.
constexpr qint64 kWritebackStep = 8 * 1024 * 1024;

// Runs work on its own thread and polls it every kProgressHeartbeat, calling whileWaiting between
// polls; if whileWaiting throws, the std::async future's destructor still blocks until work ends.
// A false result from work becomes an AppendError.
void waitFor(const std::function<bool()> &work, const std::function<void()> &whileWaiting)
{
    std::future<bool> done = std::async(std::launch::async, work);
    while (done.wait_for(kProgressHeartbeat) != std::future_status::ready) {
        if (whileWaiting)
            whileWaiting();
    }
    if (!done.get())
        throw AppendError{errno ? errno : EIO};
}

} // namespace

// Needs both tests: "a.txt" has no byte of 0x80 or more, so false; "é" stored as C3 A9 gives true;
// a lone E9 byte is not valid UTF-8, so false.
bool needsUtf8Flag(const QByteArray &name)
{
    return std::any_of(name.begin(), name.end(), [](char c) { return quint8(c) >= 0x80; }) &&
           QUtf8StringView(name).isValidUtf8();
}

StreamedArchive::StreamedArchive(const QString &path, const ArchiveIndex *index)
    : m_path(path)
    , m_index(index)
{
}

// The appender starts at offset 0 and hands every byte to writeOut. Its callback holds a raw
// pointer to this object, which is sound only because the destructor resets m_appender before
// anything else.
std::unique_ptr<StreamedArchive> StreamedArchive::fresh(const QString &path, const QString &workFolder)
{
    std::unique_ptr<StreamedArchive> archive(new StreamedArchive(path, nullptr));
    archive->m_replacement = std::make_unique<Platform::ReplacementFile>(path);
    if (!archive->m_replacement->open())
        throw AppendError{archive->m_replacement->errorCode()};
    archive->m_appender = std::make_unique<ZipAppender>(
        [raw = archive.get()](const char *data, qint64 size) { raw->writeOut(data, size); }, 0, workFolder);
    return archive;
}

// Same as fresh; the live entries are copied in writeDirectory, after the new entries, once the
// index knows which old ones they supersede.
std::unique_ptr<StreamedArchive> StreamedArchive::compacted(const QString &path, const ArchiveIndex &index,
                                                            const QString &workFolder)
{
    std::unique_ptr<StreamedArchive> archive = fresh(path, workFolder);
    archive->m_compactFrom = &index;
    return archive;
}

// Copies every record the index does not mark superseded. Its stored length is the 30-byte local
// header, the name length at header offset 26, the extra length at 28, and the compressed size;
// for example 30 + 10 + 0 + 1000 = 1040.
void StreamedArchive::copyLiveEntries(const ArchiveIndex &index)
{
    const Platform::Descriptor archive = Platform::Descriptor::open(m_path, O_RDONLY);
    if (!archive.isOpen())
        throw AppendError{errno};
    const int fd = archive.get();
    const bool read =
        Archive::forEachCentralRecord(fd, index.location(), [&](const Archive::CentralRecord &record) {
            if (index.superseded(record.name))
                return;
            // The local header's own name and extra field, then the data and
            // the data descriptor, if the entry has one.
            char header[30];
            qint64 count = 0;
            if (!Platform::readAt(fd, record.localHeaderOffset, header, sizeof header, count) ||
                count != sizeof header || qFromLittleEndian<quint32>(header) != Archive::kLocalSignature)
                throw AppendError{EIO};
            qint64 size = 30 + qFromLittleEndian<quint16>(header + 26) +
                          qFromLittleEndian<quint16>(header + 28) + qint64(record.compressedSize);
            if (record.flags & kDescriptorBit) {
                char signature[4];
                if (!Platform::readAt(fd, record.localHeaderOffset + quint64(size), signature, 4, count) ||
                    count != 4)
                    throw AppendError{EIO};
                // A ZIP64 descriptor holds CRC plus two 8-byte sizes (20 bytes) instead of CRC
                // plus two 4-byte sizes (12).
                const bool wide = record.compressedSize >= 0xFFFFFFFF || record.size >= 0xFFFFFFFF;
                // The descriptor signature is optional, so it is read back: 1040 becomes 1040 + 4
                // + 12 = 1056 with a signature and narrow sizes.
                size += (qFromLittleEndian<quint32>(signature) == Archive::kDescriptorSignature ? 4 : 0) +
                        (wide ? 20 : 12);
            }
            quint64 at = record.localHeaderOffset;
            // The reader continues from the local header offset, advancing at by each amount read,
            // so copyEntry sees the entry's bytes in order.
            m_appender->copyEntry(record.bytes, size, [&](char *data, qint64 wanted) {
                qint64 got = 0;
                if (!Platform::readAt(fd, at, data, wanted, got))
                    return qint64(-1);
                at += quint64(got);
                return got;
            });
        });
    if (!read)
        throw AppendError{errno ? errno : EIO};
}

std::unique_ptr<StreamedArchive> StreamedArchive::appended(const QString &path, const ArchiveIndex &index,
                                                           const QString &workFolder)
{
    // New bytes go after the old end, m_start. The journal is begun before the seek or any write,
    // so an unfinished write can be cut back to that length.
    std::unique_ptr<StreamedArchive> archive(new StreamedArchive(path, &index));
    archive->m_start = index.location().fileLength;
    archive->m_file = Platform::Descriptor::open(path, O_RDWR);
    if (!archive->m_file.isOpen())
        throw AppendError{errno};
    if (!AppendJournal::begin(path, archive->m_start)) {
        const int error = errno;
        archive->m_file.close();
        throw AppendError{error};
    }
    if (!Platform::seekTo(archive->m_file.get(), qint64(archive->m_start)))
        throw AppendError{errno};
    archive->m_appender = std::make_unique<ZipAppender>(
        [raw = archive.get()](const char *data, qint64 size) { raw->writeOut(data, size); }, archive->m_start,
        workFolder);
    return archive;
}

StreamedArchive::~StreamedArchive()
{
    // The appender goes first: its write callback points at this object and may still hold a
    // records work file. The descriptor is closed before the journal recovery.
    m_appender.reset();
    m_file.close();
    // The journal cuts the archive back to its length before the append.
    if (m_index && !m_committed)
        AppendJournal::recover(m_path);
}

// A new archive goes to the replacement file; an append goes to the descriptor, and every 8 MiB
// written asks the disk to start writeback: after three 3 MiB writes m_unflushed is 9 MiB,
// writeback starts, and the count returns to 0.
void StreamedArchive::writeOut(const char *data, qint64 size)
{
    if (m_replacement) {
        if (m_replacement->write(data, size) < 0)
            throw AppendError{m_replacement->errorCode()};
        return;
    }
    if (!Platform::writeAll(m_file.get(), data, size))
        throw AppendError{errno};
    m_unflushed += size;
    if (m_unflushed >= kWritebackStep) {
        Platform::startWriteback(m_file.get());
        m_unflushed = 0;
    }
}

void StreamedArchive::add(const QByteArray &name, bool utf8Name, const CompressedItem &item,
                          quint32 dosDateTime, quint16 levelBits, const std::function<void(qint64)> &copied)
{
    m_appender->add(name, utf8Name, item, dosDateTime, levelBits, copied);
}

// Order matters: live entries are copied before beginDirectory so they land among the entries. For
// an append, the old records kept go out first, then finish writes the new ones; old offsets stay
// valid because old data is untouched.
void StreamedArchive::writeDirectory()
{
    // Only now does the index know which entries the new ones supersede.
    if (m_compactFrom)
        copyLiveEntries(*m_compactFrom);
    m_appender->beginDirectory();
    if (m_index) {
        const bool read = Archive::forEachCentralRecord(m_file.get(), m_index->location(),
                                                        [this](const Archive::CentralRecord &record) {
                                                            if (!m_index->superseded(record.name))
                                                                m_appender->keepRecord(record.bytes);
                                                        });
        if (!read)
            throw AppendError{errno ? errno : EIO};
    }
    m_appender->finish();
}

void StreamedArchive::flush(const std::function<void()> &whileFlushing)
{
    if (m_replacement)
        waitFor([this] { return m_replacement->flush(); }, whileFlushing);
    else
        waitFor([this] { return Platform::flush(m_file.get()); }, whileFlushing);
}

// Only a new archive uses this; an append ignores it.
void StreamedArchive::setMakeRoom(const std::function<bool()> &makeRoom)
{
    if (m_replacement)
        m_replacement->onNoRoom = makeRoom;
}

int StreamedArchive::handle() const
{
    return m_replacement ? m_replacement->handle() : m_file.get();
}

void StreamedArchive::commit()
{
    // Cleared so that a failure leaving errno at 0 reports EIO. m_committed is set only after
    // success, so otherwise the destructor recovers.
    errno = 0;
    const bool done = m_replacement ? m_replacement->commit() : AppendJournal::finish(m_path, m_file.get());
    if (!done)
        throw AppendError{m_replacement ? m_replacement->errorCode() : (errno ? errno : EIO)};
    m_committed = true;
}

} // namespace Backup
