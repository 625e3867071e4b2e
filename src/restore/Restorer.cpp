// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/Restorer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fnmatch.h>
#include <optional>
#include <sys/stat.h>
#include <vector>

#include <QFile>

#include "archive/ArchiveReader.h"
#include "restore/SafeFolder.h"

namespace Restore {

namespace {

using Archive::ArchiveEntry;
using Archive::entryMessage;

// Neither set-user-ID nor set-group-ID comes back from an archive.
constexpr unsigned kRestoredModeBits = 01777;
// Used when an entry carries no mode.
constexpr unsigned kDefaultFileMode = 0644;
constexpr unsigned kDefaultFolderMode = 0755;

QString systemError(int code)
{
    return QString::fromLocal8Bit(::strerror(code));
}

// "lettre (2).doc", "lettre (3).doc", … the first that is free.
QByteArray freeName(const Platform::Folder &folder, const QByteArray &name)
{
    // A dot at position 0 does not count as an extension's dot: ".bashrc" becomes ".bashrc (2)",
    // while "lettre.doc" becomes "lettre (2).doc".
    const qsizetype dot = name.lastIndexOf('.');
    const qsizetype split = dot > 0 ? dot : name.size();
    for (int number = 2;; ++number) {
        const QByteArray candidate =
            name.left(split) + " (" + QByteArray::number(number) + ")" + name.mid(split);
        // The count keeps rising until statusOf finds nothing under the candidate name.
        if (!folder.statusOf(candidate))
            return candidate;
    }
}

// A folder entry whose mode and time are applied only after every file is written.
struct FolderToFinish
{
    QList<QByteArray> parts;
    unsigned mode;
    qint64 modified;
};

} // namespace

// Leading and trailing slashes are removed from the pattern. It is then tried on the whole name
// and on each prefix ending before a "/". For "docs/a/b.txt" that is "docs/a/b.txt", then
// "docs/a", then "docs". Flags 0 let "*" match "/" too.
bool matchesOnly(const QByteArray &pattern, const QByteArray &name)
{
    QByteArray wanted = pattern;
    while (wanted.startsWith('/'))
        wanted.remove(0, 1);
    while (wanted.endsWith('/'))
        wanted.chop(1);
    for (qsizetype end = name.size(); end > 0; end = name.lastIndexOf('/', end - 1)) {
        if (::fnmatch(wanted.constData(), name.left(end).constData(), 0) == 0)
            return true;
    }
    return false;
}

// Only a reference to the reader is kept, so the reader must outlive the Restorer.
Restorer::Restorer(const Archive::ArchiveReader &reader, const QString &destination)
    : m_reader(reader)
    , m_destination(destination)
{
}

RestoreSummary Restorer::run()
{
    RestoreSummary summary;
    int error = 0;
    // The destination is created if missing; if it cannot be opened, that single failure is the
    // whole summary.
    const std::optional<SafeFolder> destination =
        SafeFolder::destination(QFile::encodeName(m_destination), error);
    if (!destination) {
        summary.failures << QStringLiteral("Impossible d'ouvrir le dossier %1 : %2")
                                .arg(m_destination, systemError(error));
        return summary;
    }
    const auto isSelected = [this](const ArchiveEntry &entry) { return !selected || selected(entry); };
    // A first pass adds up the sizes of the selected files, so progress has a fixed total.
    quint64 total = 0;
    m_reader.forEachEntry([&](const ArchiveEntry &entry) {
        if (entry.kind == ArchiveEntry::Kind::File && isSelected(entry))
            total += entry.size;
        return true;
    });

    quint64 done = 0;
    std::vector<FolderToFinish> folders;
    QByteArray openParent;
    // Holding the last file's folder open avoids reopening each folder on the way for every file
    // of the same folder.
    std::optional<SafeFolder> parent; // the folder of the last file, kept for the next one
    const auto restoreFile = [&](const ArchiveEntry &entry, const QByteArray &leaf) {
        QByteArray finalName = leaf;
        bool replace = false;
        // Any existing name counts as a conflict, whatever kind of file it is.
        if (const std::optional<struct stat> existing = parent->folder().statusOf(leaf)) {
            Conflict decision = conflict;
            // Ask with no callback set falls back to Skip.
            if (decision == Conflict::Ask)
                decision = onConflict
                               ? onConflict(entry, m_destination + QLatin1Char('/') + entry.displayName())
                               : Conflict::Skip;
            if (decision == Conflict::Skip) {
                ++summary.skipped;
                return;
            }
            // Replacing never removes a folder; the entry fails instead.
            if (decision == Conflict::Replace && S_ISDIR(existing->st_mode)) {
                summary.failures << entryMessage(entry, QStringLiteral("un dossier porte déjà ce nom"));
                return;
            }
            replace = decision == Conflict::Replace;
            // KeepBoth leaves replace false, so placing under the free name never overwrites
            // anything.
            if (decision == Conflict::KeepBoth)
                finalName = freeName(parent->folder(), leaf);
        }
        // If the file is not placed, WorkFile's destructor discards it.
        WorkFile work(*parent);
        if (!work.open()) {
            summary.failures << entryMessage(entry, systemError(errno));
            return;
        }
        int writeError = 0;
        // Returning false from the sink stops reading: on a stop request, or when the write fails,
        // keeping errno for the message.
        const std::optional<QString> problem = m_reader.readData(entry, [&](const char *data, qint64 size) {
            if (m_stop)
                return false;
            if (!work.write(data, size)) {
                writeError = errno;
                return false;
            }
            done += quint64(size);
            if (progress)
                progress(done, total, entry.displayName());
            return true;
        });
        // A stop is checked before any error, so an interrupted file is dropped without being
        // reported as a failure.
        if (m_stop) {
            summary.stopped = true;
            return;
        }
        if (writeError != 0) {
            summary.failures << entryMessage(entry, systemError(writeError));
            return;
        }
        if (problem) {
            summary.failures << *problem;
            return;
        }
        // Masking with 01777 keeps permissions and the sticky bit but drops set-user-ID and
        // set-group-ID.
        if (!work.place(finalName, entry.mode ? *entry.mode & kRestoredModeBits : kDefaultFileMode,
                        entry.modified, replace)) {
            summary.failures << entryMessage(entry, systemError(errno));
            return;
        }
        ++summary.restored;
    };

    m_reader.forEachEntry([&](const ArchiveEntry &entry) {
        if (m_stop) {
            summary.stopped = true;
            return false;
        }
        if (!isSelected(entry))
            return true;
        // A selected entry that the reader refused is reported as a failure and the walk goes on.
        if (const auto refused = m_reader.refusals().find(entry.index);
            refused != m_reader.refusals().end()) {
            summary.failures << refused->second;
            return true;
        }
        QList<QByteArray> parts = entry.name.split('/');
        if (entry.kind == ArchiveEntry::Kind::Folder) {
            // A folder is created now so files can go into it, but its mode and time wait until
            // the end.
            if (!destination->descend(parts, error)) {
                summary.failures << entryMessage(entry, systemError(error));
                return true;
            }
            folders.push_back(
                {parts, entry.mode ? *entry.mode & kRestoredModeBits : kDefaultFolderMode, entry.modified});
            return true;
        }
        const QByteArray leaf = parts.takeLast();
        // The name without "/leaf": for "a/b.txt" that is 7 − 5 − 1 = 1 byte, "a". For a top-level
        // "b.txt" it would be −1, which qMax turns into 0, the empty name.
        const QByteArray parentName =
            entry.name.left(qMax<qsizetype>(0, entry.name.size() - leaf.size() - 1));
        // The folder path is only reopened when it differs from the previous file's.
        if (!parent || parentName != openParent) {
            parent = destination->descend(parts, error);
            openParent = parentName;
            if (!parent) {
                summary.failures << entryMessage(entry, systemError(error));
                return true;
            }
        }
        restoreFile(entry, leaf);
        // After a stop, false ends the walk.
        return !summary.stopped;
    });
    // The last cached folder handle is released before the folders are finished.
    parent.reset();

    // Folders last, deepest first: the files written in them changed their times.
    std::stable_sort(folders.begin(), folders.end(), [](const FolderToFinish &a, const FolderToFinish &b) {
        // Deeper folders first; the stable sort keeps archive order among folders of the same
        // depth.
        return a.parts.size() > b.parts.size();
    });
    for (const FolderToFinish &folder : folders) {
        const std::optional<SafeFolder> opened = destination->descend(folder.parts, error);
        // The errno from setMode or setModified is used when the folder opened; otherwise the
        // error comes from descend.
        if (!opened || !Platform::setMode(opened->folder().get(), folder.mode) ||
            !Platform::setModified(opened->folder().get(), folder.modified))
            summary.failures << QStringLiteral("%1 : %2").arg(QFile::decodeName(folder.parts.join('/')),
                                                              systemError(opened ? errno : error));
    }
    return summary;
}

} // namespace Restore
