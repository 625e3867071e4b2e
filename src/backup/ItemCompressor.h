// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "backup/ArchiveEvents.h"
#include "backup/SharedWorkFile.h"

namespace Backup {

// One file made ready for the archive: its data deflated, or stored when
// deflating would not make it smaller, kept in memory or, when large, in the
// shared work file.
struct CompressedItem
{
    qint64 size = 0;
    qint64 compressedSize = 0;
    quint32 crc = 0;
    bool deflated = false;
    DeflationOption level = DeflationOption::Normal;
    qint64 modified = 0;    // seconds since the epoch
    quint32 mode = 0100644; // type and permission bits, as stat() gives them
    QByteArray data;        // when small
    std::shared_ptr<SharedWorkFile> workFile;
    std::vector<SharedWorkFile::Extent> extents; // in the work file

    // The compressed data, opened for reading.
    std::unique_ptr<QIODevice> openData() const;
    // Lets the data go once it has been read.
    void dropData();
};

// Why a file could not be made ready.
struct ItemFailure
{
    ErrorClass errorClass;
    int code; // errno
    // The work file failed, not the item: no other file can be made ready either.
    bool workData = false;
};

// Where compressed data may be kept: up to memoryAllowance bytes in memory,
// the rest in the work file.
struct WorkSpace
{
    std::shared_ptr<SharedWorkFile> file;
    qint64 memoryAllowance = 0;
};

// Reads and compresses one file, named by its bytes; reports the share read in percent. Throws
// ItemFailure. Safe to run on any thread: it touches nothing else.
CompressedItem compressItem(const QByteArray &path, DeflationOption level, const WorkSpace &workSpace,
                            const std::function<void(int percent)> &progress);

// Whether the head of a file (its first bytes) looks worth deflating; false
// for data already compressed, which is then stored without an attempt.
bool looksCompressible(const QByteArray &head);

} // namespace Backup
