// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>

namespace Backup {

// The files confirmed for an archive and not yet compressed, kept compactly:
// each path as the bytes that differ from the path before it (files of one
// folder come one after another), and each stored name as a 64-bit hash, so
// that a backup of a million files keeps a few tens of bytes per file.
class PendingFiles final
{
public:
    struct File
    {
        QByteArray path;
        bool replaces = false; // an entry of that name is in the archive
    };

    bool containsName(QByteArrayView storedName) const;
    void add(const QByteArray &path, QByteArrayView storedName, bool replaces, qint64 size);
    std::size_t count() const { return m_count; }
    qint64 bytes() const { return m_bytes; }
    bool isEmpty() const { return m_count == 0; }
    void clear();

    // Hands the files over in their order, at most batch at a time, and forgets them.
    void drain(std::size_t batch, const std::function<void(std::vector<File> &files)> &take);

private:
    std::vector<QByteArray> m_blocks;
    QByteArray m_last; // the path added last, whose bytes the next one shares
    QSet<size_t> m_names;
    std::size_t m_count = 0;
    qint64 m_bytes = 0;
};

} // namespace Backup
