// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/HeadlessBackup.h"

#include "backup/ArchiveLock.h"
#include "backup/BackupRun.h"
#include "backup/EventLoopLatency.h"
#include "core/DataFolder.h"
#include "core/Failure.h"

namespace Backup {

namespace {

// The command shows only the files left out, each with its reason.
class PrintedEvents final : public RunEvents
{
public:
    explicit PrintedEvents(QTextStream &err)
        : m_err(err)
    {
    }
    void fileMissing(const QString &name, const QString &message) override
    {
        m_err << name << " : " << message << '\n';
    }

private:
    QTextStream &m_err;
};

} // namespace

HeadlessBackup::HeadlessBackup(Journal::RecordSink &rows, QTextStream &out, QTextStream &err)
    : m_rows(rows)
    , m_out(out)
    , m_err(err)
{
}

HeadlessBackup::Outcome HeadlessBackup::run(const Request &request)
{
    if (request.logging)
        Core::EnsureDataFolder();
    PrintedEvents events(m_err);
    BackupRun backup(m_rows, events, {{}, [&request] { return request.logging; }, {}, {}});
    EventLoopLatency latency;
    if (request.reportLatency)
        latency.start();
    const Schedule::BackupRequest backupRequest{request.source, request.target, request.filter,
                                                request.subfolders, QString()};
    const JobEnd end = backup.run(backupRequest, request.options);
    if (end.outcome != JobOutcome::Done) {
        m_err << end.message << '\n';
        if (end.failure && end.failure->kind() == Core::Failure::Kind::NoRoomBesidePrevious)
            m_err << "La nouvelle archive tiendrait à la place de la précédente : --replace-in-place "
                     "la remplace sur place, sans sauvegarde sur le support pendant l'écriture.\n";
        return Outcome::Failed;
    }
    const Journal::JobCounters &counters = backup.recorder().counters();
    m_out << "Fichiers traités : " << counters.FilesTreated
          << ", Répertoires scannés : " << counters.FoldersScanned
          << ", Fichiers copiés : " << counters.FilesAdded
          << ", archive : " << backupRequest.namedArchivePath() << '\n';
    if (end.hiddenSkipped > 0)
        m_out << "Fichiers cachés laissés de côté (--skip-hidden) : " << end.hiddenSkipped << '\n';
    if (request.reportLatency) {
        latency.stop();
        m_out << "Retard maximal de la boucle d'événements : " << latency.worstLateness() << " ms\n";
    }
    return end.filesMissing > 0 ? Outcome::FilesMissing : Outcome::Done;
}

HeadlessBackup::Outcome HeadlessBackup::recover(const QString &source, const QString &target)
{
    const QString archive = Schedule::BackupRequest{source, target, {}, true, {}}.archivePath();
    ArchiveLock lock(archive);
    if (lock.acquire(kArchiveLockWait) != ArchiveLock::Result::Acquired) {
        m_err << "L'archive " << archive << " est en cours d'écriture par une autre sauvegarde\n";
        return Outcome::Failed;
    }
    try {
        RecoverArchive(archive);
        return Outcome::Done;
    } catch (const Core::Failure &failure) {
        m_err << failure.message() << '\n';
        return Outcome::Failed;
    }
}

} // namespace Backup
