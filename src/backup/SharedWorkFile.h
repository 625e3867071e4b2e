// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <QIODevice>
#include <QString>
#include <QTemporaryFile>

namespace Backup {

// One work file for all the compressed data of an archive write that does
// not fit in memory: each item appends its pieces and keeps where they lie.
// One file rather than one per item keeps memory, open files and folder
// entries the same however many files a backup holds. Safe to use from any
// thread; removed with the last owner.
class SharedWorkFile final
{
public:
    struct Extent
    {
        qint64 offset = 0;
        qint64 length = 0;
    };

    explicit SharedWorkFile(const QString &folder);

    enum Outcome
    {
        Appended,
        NotCreated,
        NotWritten,
    };
    // Appends the bytes; the file is made on the first call. errno tells why
    // it failed.
    Outcome append(const char *bytes, qint64 count, Extent &written);
    // Reads up to count bytes at offset; -1 on error.
    qint64 read(qint64 offset, char *bytes, qint64 count);
    // Gives back the disk space of pieces that have been read for the last
    // time, so the work file shrinks as the archive grows, and its end does
    // not have a whole backup's worth of space to free at once.
    void release(const std::vector<Extent> &extents);

    // The bytes of the extents, end to end, for reading.
    static std::unique_ptr<QIODevice> open(std::shared_ptr<SharedWorkFile> file, std::vector<Extent> extents);

private:
    std::mutex m_mutex;
    QTemporaryFile m_file;
    qint64 m_end = 0;
};

} // namespace Backup
