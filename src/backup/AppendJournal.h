// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

namespace Backup {

// The journal of an update that appends to an archive in place: a small
// hidden file beside the archive (.NAME.zip.kvjournal) that records the
// archive's length before the first appended byte. While it exists the
// archive may hold a half-written tail; recovery cuts it off, which gives the
// previous archive back byte for byte, since an append never touches the
// bytes already there.
class AppendJournal final
{
public:
    static QString pathFor(const QString &archive);

    // Writes the journal and puts it on the disk, its folder entry included,
    // before anything is appended. False, with errno, on failure; nothing is
    // left behind then.
    static bool begin(const QString &archive, quint64 length);
    // The new archive is complete: flushes it (fd) to the disk, then removes
    // the journal. False, with errno, on failure; recovery then undoes the append.
    static bool finish(const QString &archive, int fd);

    enum class Recovery
    {
        NothingToDo,
        Restored, // an interrupted append was cut off
        Failed,   // errno tells why; the journal stays for the next attempt
    };
    // Undoes an append that did not finish; to be called before anything
    // else reads or writes the archive.
    static Recovery recover(const QString &archive);
};

} // namespace Backup
