// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "backup/ArchiveIndex.h"
#include "backup/ZipAppender.h"
#include "platform/Descriptor.h"

namespace Platform {
class ReplacementFile;
}

namespace Backup {

// An archive file this program writes itself, an entry at a time as each is
// ready, rather than through libzip: either a new archive beside the old one
// that replaces it once complete, or new entries and a new directory after
// the end of the existing archive, under a journal that cuts them off again
// if the write does not finish. Memory stays flat however many entries.
// Errors are AppendError.
class StreamedArchive final
{
public:
    // A new archive, put in place by commit().
    static std::unique_ptr<StreamedArchive> fresh(const QString &path, const QString &workFolder);
    // After the end of the existing archive, whose directory the index read;
    // the index tells which records the new directory keeps, and must outlive
    // this object. The journal is on the disk before this returns.
    static std::unique_ptr<StreamedArchive> appended(const QString &path, const ArchiveIndex &index,
                                                     const QString &workFolder);
    // A new archive, put in place by commit(), that also holds the live
    // entries of the existing one, copied as they are stored before the
    // directory: an update that leaves no dead space behind.
    static std::unique_ptr<StreamedArchive> compacted(const QString &path, const ArchiveIndex &index,
                                                      const QString &workFolder);
    // Unless committed, the previous archive is given back as it was.
    ~StreamedArchive();
    StreamedArchive(const StreamedArchive &) = delete;
    StreamedArchive &operator=(const StreamedArchive &) = delete;

    void add(const QByteArray &name, bool utf8Name, const CompressedItem &item, quint32 dosDateTime,
             quint16 levelBits, const std::function<void(qint64 copied)> &copied = {});
    void writeDirectory();
    // Puts what was written on the disk; whileFlushing is called every
    // kProgressHeartbeat meanwhile. If it throws, the flush is waited for
    // before the error goes on.
    void flush(const std::function<void()> &whileFlushing);
    // Makes the new archive the archive.
    void commit();
    // Called when the drive is full while a new archive is written; true when
    // it made room, and the write goes on.
    void setMakeRoom(const std::function<bool()> &makeRoom);
    // A handle on the file written: the new archive, or the archive appended to.
    int handle() const;
    // Where this write began in that file: the end of the archive appended to, else 0.
    quint64 writtenFrom() const { return m_replacement ? 0 : m_start; }

private:
    StreamedArchive(const QString &path, const ArchiveIndex *index);
    void writeOut(const char *data, qint64 size);
    void copyLiveEntries(const ArchiveIndex &index);

    QString m_path;
    const ArchiveIndex *m_index; // none for a new archive
    const ArchiveIndex *m_compactFrom = nullptr;
    std::unique_ptr<Platform::ReplacementFile> m_replacement;
    Platform::Descriptor m_file; // of the archive appended to
    quint64 m_start = 0;
    qint64 m_unflushed = 0;
    std::unique_ptr<ZipAppender> m_appender;
    bool m_committed = false;
};

// Whether a stored name is flagged as UTF-8 (general purpose bit 11): only
// UTF-8 beyond ASCII; a name that is not UTF-8 is kept as its bytes, unflagged.
bool needsUtf8Flag(const QByteArray &name);

} // namespace Backup
