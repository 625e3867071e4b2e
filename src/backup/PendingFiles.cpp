// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/PendingFiles.h"

#include <QHashFunctions>

namespace Backup {

namespace {

constexpr qsizetype kBlockSize = 256 * 1024;

// Writes value seven bits at a time, lowest first, setting the top bit on every byte except the
// last: 300 becomes 0xAC 0x02.
void putNumber(QByteArray &out, quint64 value)
{
    while (value >= 0x80) {
        out.append(char((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.append(char(value));
}

// Reads back what putNumber wrote and advances at past it.
quint64 takeNumber(const char *&at)
{
    quint64 value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*at++);
        value |= quint64(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return value;
    }
}

size_t nameHash(QByteArrayView storedName)
{
    return qHash(storedName, size_t(0));
}

} // namespace

bool PendingFiles::containsName(QByteArrayView storedName) const
{
    // Only hashes are kept, so a name never added but sharing an added name's hash also counts as
    // present.
    return m_names.contains(nameHash(storedName));
}

void PendingFiles::add(const QByteArray &bytes, QByteArrayView storedName, bool replaces, qint64 size)
{
    qsizetype shared = 0;
    const qsizetype most = qMin(bytes.size(), m_last.size());
    // Each record holds the shared prefix length, then the length and bytes of the rest, then the
    // replaces byte. After /home/a/x.txt, adding /home/a/y.txt stores 8, 5 and y.txt.
    while (shared < most && bytes[shared] == m_last[shared])
        ++shared;
    QByteArray record;
    putNumber(record, quint64(shared));
    putNumber(record, quint64(bytes.size() - shared));
    record.append(bytes.constData() + shared, bytes.size() - shared);
    record.append(char(replaces));
    // Blocks are capped at 256 KiB. A record larger than that starts a block reserved to its own
    // size.
    if (m_blocks.empty() || m_blocks.back().size() + record.size() > kBlockSize) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(qMax(kBlockSize, record.size()));
    }
    m_blocks.back().append(record);
    m_last = bytes;
    m_names.insert(nameHash(storedName));
    ++m_count;
    m_bytes += size;
}

void PendingFiles::clear()
{
    m_blocks.clear();
    m_last.clear();
    m_names.clear();
    m_count = 0;
    m_bytes = 0;
}

void PendingFiles::drain(std::size_t batch, const std::function<void(std::vector<File> &files)> &take)
{
    std::vector<QByteArray> blocks = std::move(m_blocks);
    // The object is already empty before take first runs.
    clear();
    QByteArray previous;
    std::vector<File> files;
    for (QByteArray &block : blocks) {
        for (const char *at = block.constData(), *end = at + block.size(); at < end;) {
            const auto shared = qsizetype(takeNumber(at));
            const auto own = qsizetype(takeNumber(at));
            previous.truncate(shared);
            previous.append(at, own);
            at += own;
            files.push_back({previous, *at++ != 0});
            // A batch of 0 never matches, so then every file arrives in a single call at the end.
            if (files.size() == batch) {
                take(files);
                files.clear();
            }
        }
        block = QByteArray(); // read: its memory goes
    }
    if (!files.empty())
        take(files);
}

} // namespace Backup
