// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ArchiveLoss.h"

#include <algorithm>

#include <QFileInfo>
#include <QHashFunctions>

#include "archive/ArchiveReader.h"
#include "backup/DosDateTime.h"

namespace Backup {

namespace {

quint64 nameHash(QByteArrayView name)
{
    // Hashes the stored bytes with a fixed seed, so equal names give equal hashes.
    return quint64(qHashBits(name.data(), size_t(name.size()), 0x6b657374));
}

} // namespace

void ArchiveLoss::readArchive(const QString &archive)
{
    // Reset first, so a missing or unreadable archive counts as one with no files.
    m_known.clear();
    m_seen = 0;
    m_changed = 0;
    if (!QFileInfo::exists(archive))
        return;
    Archive::ArchiveReader reader(archive);
    if (!reader.open())
        return;
    reader.forEachEntry([this](const Archive::ArchiveEntry &entry) {
        if (entry.kind == Archive::ArchiveEntry::Kind::File)
            m_known.emplace_back(nameHash(entry.name), dosDateTime(entry.modified));
        return true;
    });
    // Sorted by hash and then date, so a search with date 0 finds the first pair of a hash.
    std::sort(m_known.begin(), m_known.end());
    m_marked.assign(m_known.size(), false);
}

void ArchiveLoss::fileKept(QByteArrayView storedName, quint32 dosDateTime)
{
    const quint64 hash = nameHash(storedName);
    const auto found = std::lower_bound(m_known.begin(), m_known.end(), std::pair<quint64, quint32>(hash, 0));
    if (found == m_known.end() || found->first != hash)
        return;
    const auto index = std::size_t(found - m_known.begin());
    // Each known entry counts once, even when the same name is kept again.
    if (m_marked[index])
        return;
    m_marked[index] = true;
    ++m_seen;
    // A date other than the archive's counts the file as changed.
    if (found->second != dosDateTime)
        ++m_changed;
}

} // namespace Backup
