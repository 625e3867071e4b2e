#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "backup/ArchiveEvents.h"
#include "backup/ZipArchiveWriter.h"

namespace Backup {

// The archive's file name made from a source path: ":" removed, blanks and
// separators made "_", ".zip" appended (/home/alice/Mes documents gives
// _home_alice_Mes_documents.zip).
QString ZipArchiveName(const QString &source);

// The message of a per-item failure, or none where update mode keeps quiet
// (an entry already in the archive with the same date).
std::optional<QString> ItemFailureMessage(ErrorClass errorClass, bool updateMode);

// An existing archive is kept for updating only on a drive of at least this
// many MiB; a smaller one is rebuilt each time.
constexpr qint64 kUpdateMinimumCapacityMiB = 8000;

// The options a backup's archive is made with, as the options page holds them.
struct ArchiveOptions
{
    bool updateFiles = false; // CheckBox_jour
    bool compression1 = false;
    bool compression2 = false;
    bool compression3 = false;
    QString password; // mot_passe_zip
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

    // True when the archive existed when the job prepared it; the owner sets
    // it back to false at the end of the job.
    bool UpdateMode = false;

    // Decides between a fresh archive and an update, opens it, applies the
    // options. A failure when an existing archive kept for updating cannot be
    // read.
    void PrepareArchive(const QString &source, const QString &target, const ArchiveOptions &options);
    void AddFileToArchive(const QString &path);
    // The job's final write, with the end-of-job mark set while it runs; the
    // mark stays set when the write fails.
    void CloseArchiveAtEndOfJob();
    // A stop: writes what was added so far.
    void CloseArchive();
    // Ends the archive work under way as soon as it can (a Core::Failure of
    // kind Stopped); the previous archive stays as it was.
    void requestStop() { m_stopRequested = true; }
    bool stopRequested() const { return m_stopRequested; }
    // The last checked level wins; none checked keeps the current one.
    void ApplyCompressionOption(bool compression1, bool compression2, bool compression3);

    bool endOfJobMark() const { return m_writer.endOfJobMark(); }
    void clearEndOfJobMark() { m_writer.setEndOfJobMark(false); }

private:
    Capacity m_capacity;
    ZipArchiveWriter m_writer;
    bool m_stopRequested = false;
};

} // namespace Backup
