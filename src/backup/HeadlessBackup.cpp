// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/HeadlessBackup.h"

#include "backup/ArchiveLock.h"
#include "backup/BackupRun.h"
#include "backup/EventLoopLatency.h"
#include "backup/JobMessages.h"
#include "backup/ShownFailure.h"
#include "core/Failure.h"
#include "platform/DataFolder.h"

namespace Backup {

namespace {

// The command shows only the files left out, each with its reason, and what became of the previous archive.
class PrintedEvents final : public RunEvents
{
public:
    explicit PrintedEvents(QTextStream &err)
        : m_err(err)
    {
    }
    // Only the name and the reason go to err, one line per file; the run's other events keep the
    // base class's behaviour.
    void fileMissing(const QString &name, const QString &message) override
    {
        m_err << name << " : " << message << '\n';
    }
    void archiveNotice(const QString &message) override { m_err << message << '\n'; }

private:
    QTextStream &m_err;
};

} // namespace

HeadlessBackup::HeadlessBackup(Journal::RecordSink &rows, QTextStream &out, QTextStream &err,
                               Core::MessageLabels texts)
    : m_rows(rows)
    , m_out(out)
    , m_err(err)
    , m_texts(std::move(texts))
{
}

HeadlessBackup::Outcome HeadlessBackup::run(const Request &request)
{
    // The data folder is ensured only when log lines will be written.
    if (request.logging)
        Platform::ensureDataFolder();
    PrintedEvents events(m_err);
    // Settings in order: default capacity, logging from the request, and no device check and no
    // event callback. The lambda holds request by reference, and request outlives backup.
    BackupRun backup(m_rows, events, m_shares, {{}, [&request] { return request.logging; }, {}, {}});
    // Always built but started only on request; it is stopped and read only on the Done path
    // below.
    EventLoopLatency latency;
    if (request.reportLatency)
        latency.start();
    const Schedule::BackupRequest backupRequest{request.source, request.target, request.filter,
                                                request.subfolders, QString()};
    // Failures come back in the JobEnd rather than as exceptions, so no try is needed here.
    const JobEnd end = backup.run(backupRequest, request.options);
    if (end.outcome != JobOutcome::Done) {
        m_err << shownFailure(end.message, m_texts) << '\n';
        // Only a failure for lack of room beside the previous archive adds the hint about updating
        // in place.
        if (end.failure && end.failure->kind() == Core::Failure::Kind::NoRoomBesidePrevious)
            m_err << m_texts.text(Messages::CommandInPlaceHint) << '\n';
        return Outcome::Failed;
    }
    // Counters are read from the recorder after the run. The summary takes files treated, folders
    // scanned, files added and the archive's path, in that order.
    const Journal::JobCounters &counters = backup.recorder().counters();
    m_out << m_texts.text(Messages::CommandDone)
                 .arg(QString::number(counters.FilesTreated), QString::number(counters.FoldersScanned),
                      QString::number(counters.FilesAdded), backupRequest.namedArchivePath())
          << '\n';
    if (end.hiddenSkipped > 0)
        m_out << m_texts.text(Messages::CommandHiddenSkipped).arg(end.hiddenSkipped) << '\n';
    if (request.reportLatency) {
        // Stopping counts the stretch since the timer's last turn, so a long final step is
        // included in the worst lateness.
        latency.stop();
        m_out << m_texts.text(Messages::CommandLatency).arg(latency.worstLateness()) << '\n';
    }
    // Missing files give exit code 3 even though the archive was written.
    return end.filesMissing > 0 ? Outcome::FilesMissing : Outcome::Done;
}

HeadlessBackup::Outcome HeadlessBackup::recover(const QString &source, const QString &target)
{
    // The filter and subfolders are given only to build a request; here it serves to find the
    // archive's path, through the mounted shares for a network target.
    const QString archive = Schedule::BackupRequest{source, target, {}, true, {}}.archivePath(m_shares);
    ArchiveLock lock(archive);
    // Waits up to kArchiveLockWait for another backup to release the archive.
    switch (lock.acquire(kArchiveLockWait)) {
    case ArchiveLock::Result::Acquired:
        break;
    case ArchiveLock::Result::HeldByOther:
        m_err << "L'archive " << archive << " est en cours d'écriture par une autre sauvegarde\n";
        return Outcome::Failed;
    case ArchiveLock::Result::Unavailable:
        m_err << "Impossible de réserver l'archive " << archive << " : " << ArchiveLock::lockFilePath(archive)
              << '\n';
        return Outcome::Failed;
    }
    try {
        // recoverArchive reports failure by throwing Core::Failure, which is printed through
        // shownFailure, as the failures of run are.
        recoverArchive(archive);
        return Outcome::Done;
    } catch (const Core::Failure &failure) {
        m_err << shownFailure(failure.message(), m_texts) << '\n';
        return Outcome::Failed;
    }
}

} // namespace Backup
