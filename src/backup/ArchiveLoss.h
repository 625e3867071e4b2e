// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace Backup {

// What a backup would take from the user: the files of the current archive
// whose copy the new archive will not hold, because they left the source or
// changed since. Names are kept as 64-bit hashes, so a million files cost a
// few megabytes.
class ArchiveLoss final
{
public:
    // Starts over from the files of this archive; none when it is missing or
    // unreadable (nothing then is lost that could be had).
    void readArchive(const QString &archive);
    // A file that goes into the new archive, by its stored name and its MS-DOS date.
    void fileKept(QByteArrayView storedName, quint32 dosDateTime);

    int files() const { return int(m_known.size()); }
    // Files of the archive the new one will not have; an update keeps them.
    int gone(bool updating) const { return updating ? 0 : files() - m_seen; }
    // Files of the archive whose copy the new one replaces by a newer one.
    int changed() const { return m_changed; }
    // More than half of the archive's files would lose their previous copy.
    bool tooMuch(bool updating) const { return 2 * qint64(gone(updating) + changed()) > files(); }

private:
    std::vector<std::pair<quint64, quint32>> m_known; // name hash, date; sorted
    std::vector<bool> m_marked;
    int m_seen = 0;
    int m_changed = 0;
};

} // namespace Backup
