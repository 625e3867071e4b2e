// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <zip.h>

#include <QDateTime>
#include <QFile>
#include <QString>

#include "platform/ReplacementFile.h"

namespace Backup {

// The archive file as libzip reads and writes it: the existing archive is
// read in place, and the new one is written beside it and replaces it only
// once complete, so a failure or a kill leaves the previous archive and no
// work file in the target folder. An archive with no entry is written too.
class ArchiveFileSource final
{
public:
    // stopRequested, read from any thread, makes reads and the final rename
    // fail; volume is the one the target folder must still be on when the new
    // archive is begun and put in place. Both must outlive this object.
    ArchiveFileSource(const QString &path, const std::atomic<bool> &stopRequested,
                      std::optional<quint64> volume);
    ArchiveFileSource(const ArchiveFileSource &) = delete;
    ArchiveFileSource &operator=(const ArchiveFileSource &) = delete;

    // A libzip source over this object, which must outlive it.
    zip_source_t *makeSource(zip_error_t *error);

    // Whether the last failure came from the existing archive: unreadable, or
    // changed by someone else since it was opened.
    bool previousArchiveFailed() const { return m_previousArchiveFailed; }
    // Whether the last failure came from the target folder leaving its volume.
    bool targetGone() const { return m_targetGone; }
    // The system error behind the last failure, 0 when none.
    int systemError() const { return m_systemError; }

    // Writes an archive with no entry, in place of the file; false on failure.
    bool writeEmptyArchive();

    // Called every kProgressHeartbeat while the new archive is flushed to the
    // drive, which takes a while for a large one on a slow stick; must not throw.
    std::function<void()> whileCommitting;
    // Called with a handle on the new archive once it is on the drive, before
    // it replaces the previous one; false keeps the previous one.
    std::function<bool(int writtenFile)> beforeCommit;
    // Called when the drive is full while the new archive is written; true when it made room.
    std::function<bool()> makeRoom;

private:
    static zip_int64_t dispatch(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t handle(void *data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t stat(void *data);
    zip_int64_t seek(void *data, zip_uint64_t length);
    zip_int64_t beginWrite();
    bool flushWrites();
    bool commit();
    zip_int64_t fail(int zipError, int systemError, bool previousArchive = false);
    void rememberIdentity();
    bool onItsVolume();

    QString m_path;
    const std::atomic<bool> &m_stopRequested;
    std::optional<quint64> m_volume;
    QFile m_reader;
    std::unique_ptr<Platform::ReplacementFile> m_writer;
    QByteArray m_unwritten; // written by libzip, not yet to the file
    zip_error_t m_error = {};
    bool m_previousArchiveFailed = false;
    bool m_targetGone = false;
    int m_systemError = 0;
    // What the existing archive looked like when it was first read.
    bool m_known = false;
    qint64 m_knownSize = 0;
    QDateTime m_knownModified;
};

} // namespace Backup
