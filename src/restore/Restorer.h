// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>

#include <QString>
#include <QStringList>

#include "archive/ArchiveEntry.h"

namespace Archive {
class ArchiveReader;
}

namespace Restore {

// What to do with an entry whose file is already at the destination.
enum class Conflict
{
    Ask,      // the onConflict callback answers
    KeepBoth, // the restored file takes a free name beside it: "lettre (2).doc"
    Replace,
    Skip,
};

struct RestoreSummary
{
    quint64 restored = 0; // files; folders come with them
    quint64 skipped = 0;
    QStringList failures; // one message per entry, naming it
    bool stopped = false;
};

// Puts entries of an archive back under a destination folder, each at its
// stored path below it. Nothing is ever written outside the folder: the
// reader refuses names that would climb out, and the folders on the way are
// opened one at a time without following symbolic links. Each file is
// written without a name (or as a hidden work file where the file system
// needs one) and takes its name only once complete and its CRC checked, with
// its mode and time; folders get theirs at the end. Runs of zeros are left as
// holes, so a sparse file stays sparse.
class Restorer final
{
public:
    Restorer(const Archive::ArchiveReader &reader, const QString &destination);

    // Which entries to restore; all when unset.
    std::function<bool(const Archive::ArchiveEntry &entry)> selected;
    Conflict conflict = Conflict::Skip;
    // Asked for each conflict while conflict is Ask: the answer, never Ask.
    std::function<Conflict(const Archive::ArchiveEntry &entry, const QString &existing)> onConflict;
    // Bytes restored so far of the total selected, and the entry under way.
    std::function<void(quint64 done, quint64 total, const QString &name)> progress;

    // Stops at the next piece of data; the file under way is dropped. Any thread.
    void requestStop() { m_stop = true; }

    RestoreSummary run();

private:
    const Archive::ArchiveReader &m_reader;
    QString m_destination;
    std::atomic<bool> m_stop{false};
};

// Whether a stored name is selected by a pattern of the command line: the
// name itself or one of its folders matches it ("*" also crosses "/").
bool matchesOnly(const QByteArray &pattern, const QByteArray &name);

} // namespace Restore
