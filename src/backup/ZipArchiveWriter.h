// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMultiHash>
#include <QString>

#include "backup/ArchiveEvents.h"
#include "backup/ArchiveIndex.h"
#include "backup/ArchiveRoom.h"
#include "backup/ItemCompressor.h"
#include "backup/PendingFiles.h"

struct zip;
struct zip_error;
struct zip_source;

namespace Core {
class Failure;
}

namespace Backup {

class ArchiveFileSource;
class StreamedArchive;

// How a password protects the entries: the traditional PKWARE scheme, which
// every tool reads and known-plaintext attacks break, or WinZip's AES-256,
// which 7-Zip and the desktop's archive managers read but Info-ZIP unzip does not.
enum class Encryption
{
    Pkware,
    Aes256,
};

// The message of the failure raised when an existing archive cannot be
// brought up to date; the failure handler retries the backup once, fresh.
inline const QString kUpdateRefusedMessage = QStringLiteral("Cannot update an existing spanned disk set");

// A ZIP archive being built: files are confirmed one at a time and compressed,
// on both cores, when the archive is written at close(); nothing reaches the
// archive before then. A new archive is written beside the old one and
// replaces it once complete. An update appends the new entries and a new
// directory after the end of the existing archive, under a journal that
// gives the previous archive back if the write does not finish; once a third
// of the archive would be dead space it is rewritten compact instead, the
// live entries copied as they are stored. Archives with a password go
// through libzip, which encrypts. Per-item failures are
// events, the rest are Core::Failure. Events are raised on the caller's
// thread, in order.
class ZipArchiveWriter final
{
public:
    ZipArchiveWriter();
    ~ZipArchiveWriter(); // an archive still open is dropped, unwritten
    ZipArchiveWriter(const ZipArchiveWriter &) = delete;
    ZipArchiveWriter &operator=(const ZipArchiveWriter &) = delete;

    ArchiveEvents events;
    // Called once the new archive is complete and on the disk, before it
    // counts (it replaces the previous one, or the update's journal ends),
    // with a handle open on it and the offset where this write began (an
    // update's appended entries); what it throws ends the write, the
    // previous archive left as it was.
    std::function<void(int writtenFile, quint64 writtenFrom)> beforeCommit;
    // Called when the drive is full while a new archive is written beside the
    // previous one; true when it made room, and the write goes on.
    std::function<bool()> makeRoom;
    // The next write makes a new archive that replaces the previous one, even
    // for an update that would append, so the previous one can be kept whole.
    void setReplacesWhole(bool replaces) { m_replacesWhole = replaces; }
    // Bytes of the files confirmed and not yet written, before compression.
    qint64 pendingBytes() const { return m_pending.bytes(); }

    enum class OpenMode
    {
        Existing, // an existing file is read as a ZIP archive (a failure when it is not one)
        Anew,     // the archive starts empty; an existing file stays until the new one replaces it
    };

    // A missing file starts an empty archive. An archive still open is
    // written and closed first (dropped, after a stop). The volume of the
    // archive's folder is remembered: the archive is written only there.
    void open(const QString &path, OpenMode mode = OpenMode::Existing);
    // Writes every pending change, even into an archive with no entry, and
    // releases it. Does nothing when no archive is open or while a close runs.
    void close();
    // Drops the archive unwritten; the file stays as it was. Does nothing
    // while an open or a close runs: the stop request ends those.
    void discard();

    // Ends the work on the open archive at its next step (opening, compressing,
    // the final write) with a Core::Failure of kind Stopped, the file left as
    // it was; every later step on it fails the same way until the next open().
    // Ignored while no archive is open.
    void requestStop();
    bool stopRequested() const { return m_stopRequested; }
    // Drops the archive and throws the Stopped failure when a stop was requested.
    void throwIfStopped();
    bool isOpen() const { return m_open; }
    QString fileName() const { return m_path; }

    // Where the work file goes while items are compressed.
    void setTempDirectory(const QString &folder) { m_tempDirectory = folder; }
    // Entries added afterwards are encrypted with it; empty: none.
    void setPassword(const QString &password) { m_password = password; }
    void setEncryption(Encryption encryption) { m_encryption = encryption; }
    void setDeflationOption(DeflationOption level) { m_level = level; }
    DeflationOption deflationOption() const { return m_level; }

    // Set while the job's final close runs, so that a failure handler knows
    // where the failure came from.
    bool endOfJobMark() const { return m_endOfJobMark; }
    void setEndOfJobMark(bool set) { m_endOfJobMark = set; }

    // Stored names are the bytes of the file's path: UTF-8 ones are flagged
    // as such, others are kept as they are, unflagged, as older tools wrote them.

    // Packed MS-DOS date and time of the entry of that name, if any.
    std::optional<quint32> entryDosDateTime(const QByteArray &storedName) const;
    // Marks every entry of that name for removal at the next write.
    void removeEntries(const QByteArray &storedName);
    // What addFile() does with an entry of the same name already in the archive.
    enum class SameName
    {
        Refuse,  // a failure event (class 0, code 7)
        Replace, // removed once the new data is ready, so a file that cannot be read keeps its entry
    };
    // Confirms a file for the archive, given what stat() said of it. System
    // files (not plain files) and the archive itself are left out without a
    // word; a name already confirmed is refused.
    void addFile(const QByteArray &path, const struct stat &info, SameName sameName = SameName::Refuse);

    // A folder the scan entered, so that it comes back with its rights and
    // time even when empty: written at the next write as an entry of its own
    // (its name ends with "/"), without events. A folder already in the
    // archive keeps its entry.
    void addFolder(const QByteArray &path, const struct stat &info);

    // The entry name of a file: its path without the network server and share
    // and without the leading "/".
    static QByteArray storedName(const QByteArray &path);
    // The same, as a part of the path.
    static QByteArrayView storedNameOf(QByteArrayView path);

private:
    using HandOver = std::function<void(const QByteArray &storedName, std::unique_ptr<CompressedItem> item)>;

    void readIndex(const QString &path);
    void refuseIfChangedSinceOpened() const;
    // Compresses the confirmed files, on both cores, and hands them over in
    // order, with their events.
    void compressPending(const HandOver &handOver);
    QString workFolder(qint64 bytes) const;
    [[noreturn]] void failWorkData(const QString &folder, int code) const;
    [[noreturn]] void failWrite();
    Core::Failure targetGoneFailure() const;
    bool compactsInstead() const;
    void writeWithLibzip();
    void writeStreamed();
    [[noreturn]] void failStreamed(int code, quint64 needed, std::optional<qint64> room);
    // A new archive's write that ran out of room fails with the numbers.
    void failForRoom(int code) const;
    void addToArchive(const QByteArray &storedName, std::unique_ptr<CompressedItem> item);
    void addFoldersToArchive();
    qint64 locate(const QByteArray &storedName) const;
    void indexEntries();
    void writeArchive();
    zip *openLettingEventsRun(zip_source *source, int flags, zip_error *error);
    void release();
    static void progressThunk(zip *archive, double progress, void *state);
    bool saveProgressDue(int percent);
    void raiseSaveProgress(int percent);
    static int cancelThunk(zip *archive, void *state);

    bool m_open = false;
    zip *m_zip = nullptr; // once the libzip write begins
    std::unique_ptr<ArchiveFileSource> m_file;
    QString m_path;
    // The entries of the existing archive, for an update, and what the
    // archive looked like when they were read.
    std::optional<ArchiveIndex> m_index;
    qint64 m_indexedSize = 0;
    QDateTime m_indexedModified;
    quint64 m_replacedBytes = 0; // used by entries that changed files will supersede
    bool m_openedExisting = false;
    bool m_closing = false;
    bool m_opening = false;
    std::atomic<bool> m_stopRequested{false}; // read by the threads that read and write the file
    std::optional<quint64> m_volume;
    // The archive file's device and inode when it was opened, so it is never added to itself.
    std::optional<std::pair<quint64, quint64>> m_archiveIdentity;
    bool m_endOfJobMark = false;
    bool m_replacesWhole = false;
    ArchiveRoom m_room; // measured as the write begins
    QString m_tempDirectory;
    QString m_password;
    Encryption m_encryption = Encryption::Pkware;
    DeflationOption m_level = DeflationOption::Normal;
    PendingFiles m_pending; // confirmed, not yet compressed
    struct Folder
    {
        QByteArray storedName; // with its final "/"
        quint32 mode;
        qint64 modified;
    };
    std::vector<Folder> m_folders; // to be written with the files
    // The entries libzip holds, by the bytes of their names, once its write
    // begins: libzip finds a name by its UTF-8 reading, which a name that is
    // not UTF-8 does not have.
    QMultiHash<QByteArray, quint64> m_entries;
    int m_lastSavePercent = -1;
    QElapsedTimer m_sinceSaveProgress;
    std::exception_ptr m_eventError; // a handler's error met inside libzip
};

} // namespace Backup
