// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ArchiveIndex.h"

#include <algorithm>
#include <cerrno>

#include <QHashFunctions>

namespace Backup {

namespace {

// The fixed part of a local header, before its name and extra field.
constexpr quint64 kLocalHeaderSize = 30;
// Counted for every entry whose flag has kDescriptorBit set.
constexpr quint64 kDescriptorSize = 16;
// Bit 3 of the general purpose flag: sizes and CRC follow the data in a descriptor.
constexpr quint16 kDescriptorBit = 0x0008;

bool byHash(const auto &entry, quint64 hash)
{
    return entry.hash < hash;
}

} // namespace

quint64 entryNameHash(const QByteArray &name)
{
    // A fixed seed, so the same name always gives the same hash as the ones stored by read().
    return qHash(name, size_t(0));
}

bool ArchiveIndex::read(int fd, const std::atomic<bool> &stop)
{
    // Cleared first, so a failed read leaves no entries from an earlier archive.
    m_entries.clear();
    const std::optional<Archive::DirectoryLocation> location = Archive::locateCentralDirectory(fd);
    if (!location)
        return false;
    m_location = *location;
    // No central record is shorter than 46 bytes, so a damaged entry count cannot make the
    // reservation huge. A 4600-byte directory reserves at most 100, whatever its end record
    // claims.
    m_entries.reserve(std::size_t(qMin<quint64>(location->entries, location->size / 46)));
    quint64 live = 0;
    bool stopped = false;
    const bool read = Archive::forEachCentralRecord(fd, *location, [&](const Archive::CentralRecord &record) {
        // The walk cannot be ended from here, so once stop is seen every remaining record is
        // skipped.
        if (stopped || (stopped = stop.load()))
            return;
        // The local extra field usually matches the directory's; its exact
        // size only matters to the share of dead space.
        const quint64 extra = quint64(record.bytes.size()) - 46 - quint64(record.name.size());
        // With 1000 compressed bytes and a descriptor: 30 + 10 + 20 + 1000 + 16 = 1076.
        const quint64 span = kLocalHeaderSize + quint64(record.name.size()) + extra + record.compressedSize +
                             (record.flags & kDescriptorBit ? kDescriptorSize : 0);
        m_entries.push_back({entryNameHash(record.name), span, record.dosDateTime, false});
        live += span;
    });
    if (stopped)
        errno = ECANCELED;
    if (!read || stopped)
        return false;
    // The stable sort keeps directory order among equal hashes, so dosDateTime() gives the
    // earliest live record of a name.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry &a, const Entry &b) { return a.hash < b.hash; });
    // Spans are estimates, so the result is clamped at zero. With the directory at 5000 and 4200
    // live bytes, 800 are dead.
    m_deadBytes = location->offset > live ? location->offset - live : 0;
    return true;
}

std::vector<ArchiveIndex::Entry>::iterator ArchiveIndex::first(quint64 hash)
{
    return std::lower_bound(m_entries.begin(), m_entries.end(), hash, byHash<Entry>);
}

std::vector<ArchiveIndex::Entry>::const_iterator ArchiveIndex::first(quint64 hash) const
{
    return std::lower_bound(m_entries.begin(), m_entries.end(), hash, byHash<Entry>);
}

std::optional<quint32> ArchiveIndex::dosDateTime(const QByteArray &name) const
{
    const quint64 hash = entryNameHash(name);
    // Names that share a hash are treated as one name.
    for (auto it = first(hash); it != m_entries.end() && it->hash == hash; ++it) {
        if (!it->superseded)
            return it->dosDateTime;
    }
    return std::nullopt;
}

void ArchiveIndex::supersede(const QByteArray &name)
{
    const quint64 hash = entryNameHash(name);
    // Every entry of the hash is marked, which lets superseded() check only the first.
    for (auto it = first(hash); it != m_entries.end() && it->hash == hash; ++it)
        it->superseded = true;
}

quint64 ArchiveIndex::liveSpan(const QByteArray &name) const
{
    quint64 span = 0;
    const quint64 hash = entryNameHash(name);
    for (auto it = first(hash); it != m_entries.end() && it->hash == hash; ++it) {
        if (!it->superseded)
            span += it->span;
    }
    return span;
}

bool ArchiveIndex::superseded(const QByteArray &name) const
{
    const quint64 hash = entryNameHash(name);
    const auto it = first(hash);
    return it != m_entries.end() && it->hash == hash && it->superseded;
}

} // namespace Backup
