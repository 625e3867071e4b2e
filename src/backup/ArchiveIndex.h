// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include <QByteArray>

#include "archive/CentralDirectory.h"

namespace Backup {

// The entries of an existing archive as an update needs them: the date of
// each name, which ones new entries supersede, and how much of the file no
// entry uses any more. Names are kept as 64-bit hashes, about 24 bytes an
// entry.
class ArchiveIndex final
{
public:
    // Reads the directory of the archive open as fd; false (errno set when
    // reading failed) when it is not a readable ZIP archive, or when stop was
    // set meanwhile (errno ECANCELED).
    bool read(int fd, const std::atomic<bool> &stop);

    const Archive::DirectoryLocation &location() const { return m_location; }
    std::optional<quint32> dosDateTime(const QByteArray &name) const;
    bool contains(const QByteArray &name) const { return dosDateTime(name).has_value(); }
    // Every entry of that name stops counting as live.
    void supersede(const QByteArray &name);
    bool superseded(const QByteArray &name) const;
    // The bytes the live entries of that name use.
    quint64 liveSpan(const QByteArray &name) const;
    // Bytes before the directory that no live entry uses: entries superseded
    // by earlier updates, older directories.
    quint64 deadBytes() const { return m_deadBytes; }

private:
    struct Entry
    {
        quint64 hash;
        quint64 span; // local header and data, about
        quint32 dosDateTime;
        bool superseded;
    };
    std::vector<Entry>::iterator first(quint64 hash);
    std::vector<Entry>::const_iterator first(quint64 hash) const;

    Archive::DirectoryLocation m_location;
    std::vector<Entry> m_entries; // by hash
    quint64 m_deadBytes = 0;
};

// The hash ArchiveIndex knows a name by.
quint64 entryNameHash(const QByteArray &name);

} // namespace Backup
