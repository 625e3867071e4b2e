// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "backup/ArchiveEvents.h"
#include "backup/ArchiveLoss.h"
#include "backup/ArchiveVersions.h"
#include "backup/ReadBackCheck.h"
#include "backup/ZipArchiveWriter.h"

namespace Backup {

// The message of a per-item failure, or none where update mode keeps quiet
// (an entry already in the archive with the same date).
std::optional<QString> itemFailureMessage(ErrorClass errorClass, bool updateMode);

// Gives the archive back its state from before an update cut short by a
// kill or a pulled stick, and removes the work files a kill stranded beside
// it; to be done before anything else reads the archive. A Core::Failure when
// the archive cannot be given back.
void recoverArchive(const QString &archive);

// An existing archive is kept for updating only on a drive of at least this
// many MiB; a smaller one is rebuilt each time.
constexpr qint64 kUpdateMinimumCapacityMiB = 8000;

// The level the three check boxes compression_1..3 choose: the last checked
// one wins; none checked keeps the level in use.
std::optional<DeflationOption> checkedLevel(bool compression1, bool compression2, bool compression3);

// The options a backup's archive is made with, as the options page holds them.
struct ArchiveOptions
{
    bool updateFiles = false;                   // CheckBox_jour
    std::optional<DeflationOption> level;       // none: the level in use stays
    QString password;                           // mot_passe_zip
    Encryption encryption = Encryption::Pkware; // chiffrement_classique
    bool checkAfterWrite = true;                // verif_archive: the written archive read back
    int versionsKept = 0;                       // versions_zip: dated versions kept beside the archive
    // Files whose names begin with "." go into the archive (fichiers_caches);
    // left out, the end of the job says how many.
    bool includeHidden = true;
    // A fresh archive is written in place of the previous one, removed first,
    // for a target with room for one archive only; only on the user's word.
    bool replaceInPlace = false;
};

// The archive side of one backup job: a fresh archive or an update, the
// options, each file the scanner reports, and the final write. The owner
// wires the writer's events and onAddFailure to its lists.
class BackupArchive final
{
public:
    using Capacity = std::function<qint64(const QString &target)>;

    explicit BackupArchive(Capacity capacity);
    BackupArchive();

    ZipArchiveWriter &writer() { return m_writer; }
    // Reports an error raised while a file is added: the file and the error's message.
    std::function<void(const QString &path, const QString &message)> onAddFailure;
    // What the user must know though the backup went on: the previous archive
    // kept by the guard, old versions removed to make room.
    std::function<void(const QString &message)> onNotice;

    // How the written archive is read back when the options ask for it.
    ReadBackCheck readBack;

    // True when the archive existed when the job prepared it; the owner sets
    // it back to false at the end of the job.
    bool UpdateMode = false;

    // Decides between a fresh archive and an update, opens it, applies the
    // options. A failure when an existing archive kept for updating cannot be
    // read. The archive is recovered first (recoverArchive).
    void PrepareArchive(const QString &source, const QString &target, const ArchiveOptions &options);
    // The file named by its bytes, as the scanner reports it. After a stop,
    // throws the Stopped failure.
    void AddFileToArchive(const QByteArray &path);
    // A folder the scanner enters: kept in the archive with its rights and time, even empty.
    void addFolderToArchive(const QByteArray &path);
    // The job's final write, with the end-of-job mark set while it runs; the
    // mark stays set when the write fails. After a stop, throws the Stopped
    // failure and writes nothing. The archive it replaces is kept as a dated
    // version when the options keep versions, or when the new one would leave
    // the user without the previous copy of more than half of its files (the
    // guard, always on); the versions beyond the option's number go once the
    // new archive is in place. In place (never while a version is to be kept),
    // the previous archive goes first.
    void CloseArchiveAtEndOfJob();
    // Writes what was added so far; after a stop, drops it unwritten.
    void CloseArchive();
    // Ends the archive work under way as soon as it can, at any moment
    // (opening, compressing, the final write), by a Core::Failure of kind
    // Stopped; the previous archive stays as it was. Ignored while no
    // archive is open; the next PrepareArchive starts afresh.
    void requestStop() { m_writer.requestStop(); }
    bool stopRequested() const { return m_writer.stopRequested(); }
    // None keeps the current level.
    void ApplyCompressionOption(std::optional<DeflationOption> level);

    bool endOfJobMark() const { return m_writer.endOfJobMark(); }
    void clearEndOfJobMark() { m_writer.setEndOfJobMark(false); }

private:
    // The new archive is complete and on the drive, not yet in place.
    void beforeCommit(int writtenFile, quint64 writtenFrom);
    bool makeRoom();
    QString guardText() const;
    bool roomToKeepTheVersion();
    void tellRemovedForRoom();

    Capacity m_capacity;
    bool m_replaceInPlace = false;
    ZipArchiveWriter m_writer;
    QString m_source;
    QString m_archive;
    ArchiveOptions m_options;
    ArchiveLoss m_loss;
    bool m_keepVersion = false; // this write keeps the archive it replaces
    std::optional<KeptVersion> m_kept;
    QStringList m_removedForRoom;
};

} // namespace Backup
