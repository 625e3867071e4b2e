// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ArchiveFileSource.h"

#include <cerrno>
#include <future>

#include <QFileInfo>

#include "backup/ArchiveEvents.h"
#include "platform/FileSpace.h"

namespace Backup {

namespace {

constexpr qsizetype kWriteBuffer = 1024 * 1024;

} // namespace

ArchiveFileSource::ArchiveFileSource(const QString &path, const std::atomic<bool> &stopRequested,
                                     std::optional<quint64> volume)
    : m_path(path)
    , m_stopRequested(stopRequested)
    , m_volume(volume)
    , m_reader(path)
{
    zip_error_init(&m_error);
}

zip_source_t *ArchiveFileSource::makeSource(zip_error_t *error)
{
    return zip_source_function_create(&ArchiveFileSource::dispatch, this, error);
}

zip_int64_t ArchiveFileSource::dispatch(void *state, void *data, zip_uint64_t length,
                                        zip_source_cmd_t command)
{
    return static_cast<ArchiveFileSource *>(state)->handle(data, length, command);
}

zip_int64_t ArchiveFileSource::fail(int zipError, int systemError, bool previousArchive)
{
    zip_error_set(&m_error, zipError, systemError);
    m_previousArchiveFailed = previousArchive;
    m_systemError = systemError;
    return -1;
}

bool ArchiveFileSource::onItsVolume()
{
    m_targetGone = m_volume && Platform::volumeOf(QFileInfo(m_path).path()) != m_volume;
    return !m_targetGone;
}

void ArchiveFileSource::rememberIdentity()
{
    const QFileInfo info(m_path);
    m_known = info.exists();
    m_knownSize = info.size();
    m_knownModified = info.lastModified();
}

zip_int64_t ArchiveFileSource::handle(void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
            ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_WRITE,
            ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE,
            ZIP_SOURCE_REMOVE, ZIP_SOURCE_ACCEPT_EMPTY, ZIP_SOURCE_SUPPORTS, -1);
    case ZIP_SOURCE_STAT:
        return stat(data);
    case ZIP_SOURCE_ACCEPT_EMPTY:
        return 0; // an empty file is not an archive
    case ZIP_SOURCE_OPEN:
        errno = 0;
        if (!m_reader.open(QIODevice::ReadOnly))
            return fail(ZIP_ER_OPEN, errno, true);
        if (!m_known)
            rememberIdentity();
        return 0;
    case ZIP_SOURCE_READ: {
        // A stop while a large archive is read ends the read at once.
        if (m_stopRequested)
            return fail(ZIP_ER_CANCELLED, 0);
        errno = 0;
        const qint64 count = m_reader.read(static_cast<char *>(data), qint64(length));
        return count < 0 ? fail(ZIP_ER_READ, errno, true) : count;
    }
    case ZIP_SOURCE_CLOSE:
        m_reader.close();
        return 0;
    case ZIP_SOURCE_SEEK:
        return seek(data, length);
    case ZIP_SOURCE_TELL:
        return m_reader.pos();
    case ZIP_SOURCE_BEGIN_WRITE:
        return beginWrite();
    case ZIP_SOURCE_WRITE:
        // libzip writes in pieces of a few bytes (headers) to a few
        // kilobytes; they are gathered into larger writes.
        m_unwritten.append(static_cast<const char *>(data), qsizetype(length));
        if (m_unwritten.size() >= kWriteBuffer && !flushWrites())
            return -1;
        return zip_int64_t(length);
    case ZIP_SOURCE_SEEK_WRITE: {
        auto *args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &m_error);
        if (!args || !flushWrites())
            return -1;
        return m_writer->seek(args->offset, args->whence) ? 0 : fail(ZIP_ER_SEEK, m_writer->errorCode());
    }
    case ZIP_SOURCE_TELL_WRITE: {
        const qint64 at = m_writer->position();
        return at < 0 ? fail(ZIP_ER_TELL, m_writer->errorCode()) : at + m_unwritten.size();
    }
    case ZIP_SOURCE_COMMIT_WRITE:
        m_reader.close();
        if (!flushWrites())
            return -1;
        if (!commit())
            return -1;
        m_writer.reset();
        rememberIdentity();
        return 0;
    case ZIP_SOURCE_ROLLBACK_WRITE:
        m_unwritten.clear();
        m_writer.reset();
        return 0;
    case ZIP_SOURCE_REMOVE:
        // libzip removes an archive left with no entry; the backup keeps one,
        // which shows that the job ran.
        return writeEmptyArchive() ? 0 : -1;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&m_error, data, length);
    case ZIP_SOURCE_FREE:
        return 0; // this object belongs to the archive writer
    default:
        return fail(ZIP_ER_OPNOTSUPP, 0);
    }
}

zip_int64_t ArchiveFileSource::stat(void *data)
{
    auto *st = static_cast<zip_stat_t *>(data);
    zip_stat_init(st);
    const QFileInfo info(m_path);
    if (!info.exists())
        return fail(ZIP_ER_READ, ENOENT); // libzip then starts a new archive
    st->size = zip_uint64_t(info.size());
    st->mtime = time_t(info.lastModified().toSecsSinceEpoch());
    st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
    return sizeof(*st);
}

zip_int64_t ArchiveFileSource::seek(void *data, zip_uint64_t length)
{
    const zip_int64_t offset = zip_source_seek_compute_offset(
        zip_uint64_t(m_reader.pos()), zip_uint64_t(m_reader.size()), data, length, &m_error);
    if (offset < 0)
        return -1;
    return m_reader.seek(offset) ? 0 : fail(ZIP_ER_SEEK, errno, true);
}

zip_int64_t ArchiveFileSource::beginWrite()
{
    if (m_known) {
        // Entries are copied from the archive as it was opened; if it was
        // replaced or changed meanwhile, writing would mix two archives.
        const QFileInfo now(m_path);
        if (!now.exists() || now.size() != m_knownSize || now.lastModified() != m_knownModified)
            return fail(ZIP_ER_CHANGED, 0, true);
    }
    // A stick pulled since the job began leaves its empty mount folder on
    // the system disk: the archive must not land there.
    if (!onItsVolume())
        return fail(ZIP_ER_WRITE, ENODEV);
    m_writer = std::make_unique<Platform::ReplacementFile>(m_path);
    m_writer->onNoRoom = makeRoom;
    if (!m_writer->open()) {
        const int code = m_writer->errorCode();
        m_writer.reset();
        return fail(ZIP_ER_TMPOPEN, code);
    }
    return 0;
}

bool ArchiveFileSource::flushWrites()
{
    if (m_unwritten.isEmpty())
        return true;
    const bool written = m_writer->write(m_unwritten.constData(), m_unwritten.size()) >= 0;
    m_unwritten.resize(0); // keeps its room for the next ones
    if (!written)
        fail(ZIP_ER_WRITE, m_writer->errorCode());
    return written;
}

bool ArchiveFileSource::commit()
{
    // The flush is the long part; the rename after it is what makes the new
    // archive count, so a stop or a lost target given meanwhile still counts.
    std::future<bool> flushed = std::async(std::launch::async, [this] { return m_writer->flush(); });
    while (flushed.wait_for(kProgressHeartbeat) != std::future_status::ready) {
        if (whileCommitting)
            whileCommitting();
    }
    const bool ready = flushed.get() && !m_stopRequested && onItsVolume();
    if (ready && beforeCommit && !beforeCommit(m_writer->handle())) {
        fail(ZIP_ER_CANCELLED, 0);
        return false;
    }
    if (!ready || !m_writer->commit()) {
        if (m_stopRequested)
            fail(ZIP_ER_CANCELLED, 0);
        else
            fail(ZIP_ER_WRITE, m_targetGone ? ENODEV : m_writer->errorCode());
        return false;
    }
    return true;
}

bool ArchiveFileSource::writeEmptyArchive()
{
    // An empty ZIP file is its end record alone.
    static const char kEmptyArchive[22] = {'P', 'K', 5, 6};
    if (!onItsVolume()) {
        fail(ZIP_ER_WRITE, ENODEV);
        return false;
    }
    Platform::ReplacementFile file(m_path);
    if (!file.open() || file.write(kEmptyArchive, sizeof kEmptyArchive) < 0 || !file.commit()) {
        fail(ZIP_ER_WRITE, file.errorCode());
        return false;
    }
    rememberIdentity();
    return true;
}

} // namespace Backup
