// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/BackupRun.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "backup/ArchiveLock.h"
#include "backup/EventPump.h"
#include "backup/ItemRecords.h"
#include "network/SharePath.h"
#include "platform/DriveCapacity.h"

namespace Backup {

namespace {

const QString kSystemDrive = QStringLiteral("/");

} // namespace

// Refuses when the target is the system drive or the source itself. With target "/" and source
// "/", both cases hold: systemDriveFirst picks SystemDrive, otherwise SameFolder. With target "/"
// and source "/home", the refusal is SystemDrive whatever the flag.
std::optional<Refusal> refusalOf(const Schedule::BackupRequest &request, bool systemDriveFirst)
{
    const bool systemDrive = request.target == kSystemDrive;
    const bool sameFolder = request.target == request.source;
    if (!systemDrive && !sameFolder)
        return std::nullopt;
    return systemDrive && (systemDriveFirst || !sameFolder) ? Refusal::SystemDrive : Refusal::SameFolder;
}

// Any refusal other than SameFolder gets the system-drive text.
QString refusalText(Refusal refusal)
{
    return refusal == Refusal::SameFolder
               ? QStringLiteral("impossible de copier sur un même répertoire")
               : QStringLiteral("Vous devez sélectionner un répertoire ou un disque autre que /");
}

// An archive that cannot be updated is recorded with a fixed text. Every other failure keeps its
// own message.
QString recordedFailureText(const Core::Failure &failure)
{
    return failure.kind() == Core::Failure::Kind::ArchiveNotUpdatable
               ? QStringLiteral("Modification et analyse impossible")
               : failure.message();
}

// The recorder logs when no logging callback is set or when the callback says yes. Without a
// capacity function, the archive measures free space with Platform::espacedisk.
BackupRun::BackupRun(Journal::RecordSink &rows, RunEvents &events, const Platform::NetworkShares &shares,
                     RunSettings settings)
    : m_events(events)
    , m_shares(shares)
    , m_settings(std::move(settings))
    , m_recorder(rows, [this] { return !m_settings.logging || m_settings.logging(); })
    , m_archive(m_settings.capacity ? m_settings.capacity : BackupArchive::Capacity(&Platform::espacedisk))
{
    // The job hears of counter changes through the run's events, so the recorder need not know the
    // job.
    m_recorder.onCountersChanged = [this](const Journal::JobCounters &counters) {
        m_events.countersChanged(counters);
    };
    // The scanner and archive callbacks capture this, so they stay valid only while this run
    // lives.
    wireScanner();
    wireArchive();
}

// A folder whose share is not mounted maps to an empty local path and counts as absent.
bool BackupRun::folderPresent(const QString &folder) const
{
    const QString local = Network::localFolder(folder, m_shares);
    return !local.isEmpty() && QFileInfo(local).isDir();
}

QString BackupRun::archivePathOf(const Schedule::BackupRequest &request) const
{
    return request.archivePath(m_shares);
}

// When the request names a device, that device must be mounted too. Without a devicePresent
// callback, the device is taken as present.
bool BackupRun::targetPresent(const Schedule::BackupRequest &request) const
{
    if (!folderPresent(request.target))
        return false;
    return request.device.isEmpty() || !m_settings.devicePresent || m_settings.devicePresent(request.device);
}

// An injected event pump takes precedence over the default one.
void BackupRun::letEventsRun()
{
    if (m_settings.letEventsRun)
        m_settings.letEventsRun();
    else
        letPendingEventsRun();
}

// The count reaches the job's end through ended().
void BackupRun::fileMissing(const QString &name, const QString &message)
{
    ++m_filesMissing;
    m_events.fileMissing(name, message);
}

// Outside a run this does nothing. Inside one it flags the run, the scanner and the archive, so
// whichever is working notices at its next step.
void BackupRun::requestStop()
{
    if (!m_running)
        return;
    m_stopRequested = true;
    m_scanner.Arret = true;
    m_archive.requestStop();
}

// Same as a stop, but stopped() then writes no "stopped" record, since the failure handler records
// the job.
void BackupRun::abandon()
{
    if (!m_running)
        return;
    m_abandoned = true;
    requestStop();
}

// All per-run state is reset first, because the same object serves the second run after a yes to
// replacing in place.
JobEnd BackupRun::run(const Schedule::BackupRequest &request, const ArchiveOptions &options,
                      bool systemDriveFirst)
{
    m_request = request;
    m_skipHidden = !options.includeHidden;
    m_archivePath = archivePathOf(request);
    m_stopRequested = false;
    m_abandoned = false;
    m_item.clear();
    m_filesMissing = 0;
    m_progress = {};
    m_running = true;
    // Clears the running flag and update mode on every exit, thrown failures included.
    const auto done = qScopeGuard([this] {
        m_running = false;
        m_archive.UpdateMode = false;
    });

    // The checks run in this order: refusal, then target, then source, then lock. Each returns
    // before the archive is touched. A missing target is reported even when the source is missing
    // too.
    if (const std::optional<Refusal> refusal = refusalOf(request, systemDriveFirst))
        return ended(JobOutcome::Refused, refusalText(*refusal));
    if (!targetPresent(request)) {
        const QString message = QStringLiteral("Cible non présente ") + request.target;
        m_events.folderMissing(message);
        m_recorder.targetMissing(request.source, request.target);
        return ended(JobOutcome::Failed, message);
    }
    if (!folderPresent(request.source)) {
        const QString message = QStringLiteral("Source non présente ") + request.source;
        m_events.folderMissing(message);
        m_recorder.sourceMissing(request.source, request.target);
        return ended(JobOutcome::Failed, message);
    }

    // Recovering, appending and replacing an archive while another process does the same would
    // cut its tail or replace its work: one writer at a time.
    ArchiveLock lock(m_archivePath);
    // The outcome of acquire decides whether the run goes on. Only Acquired reaches the archive.
    switch (lock.acquire(m_settings.lockWait)) {
    case ArchiveLock::Result::Acquired:
        break;
    case ArchiveLock::Result::HeldByOther:
        return failed(Core::Failure(
            QStringLiteral(
                "L'archive %1 est en cours d'écriture par une autre sauvegarde : rien n'a été écrit, "
                "réessayez quand elle sera terminée")
                .arg(m_archivePath)));
    case ArchiveLock::Result::Unavailable:
        return failed(Core::Failure(QStringLiteral("Impossible de réserver l'archive %1 : %2")
                                        .arg(m_archivePath, ArchiveLock::lockFilePath(m_archivePath))));
    }

    try {
        if (m_stopRequested)
            return stopped();
        m_archive.PrepareArchive(request.source, Network::localFolder(request.target, m_shares), options);
        // Opening a large archive lets events run: a stop pressed meanwhile ends the run here.
        m_archive.writer().throwIfStopped();
        m_scanner.Execute();
        if (m_stopRequested)
            return stopped();
    } catch (const Core::Failure &failure) {
        // A stop raised as a failure from deep inside the archive ends as Stopped, not Failed.
        if (failure.kind() == Core::Failure::Kind::Stopped)
            return stopped();
        return failed(failure);
    } catch (const std::exception &error) {
        // Other exceptions become failures with the system's local text encoding decoded.
        return failed(Core::Failure(QString::fromLocal8Bit(error.what())));
    }
    // Reached only when the scan returned with no stop, so "done" is never recorded for a partial
    // run.
    m_recorder.backupDone(request.source, request.namedArchivePath(), request.filter, request.subfolders);
    return ended(JobOutcome::Done, QString());
}

// Refused, failed and stopped runs report no hidden files skipped.
JobEnd BackupRun::ended(JobOutcome outcome, const QString &message, std::optional<Core::Failure> failure)
{
    // The counters are this run's only once its scan has started.
    const int hiddenSkipped = outcome == JobOutcome::Done ? m_recorder.counters().hiddenSkipped : 0;
    return {m_request, outcome, message, std::move(failure), m_filesMissing, hiddenSkipped};
}

// nothingWritten is recorded even when no archive was opened.
void BackupRun::dropArchive()
{
    // What was added is not in an archive on the target: "Fichiers copiés" says so.
    m_recorder.nothingWritten();
    m_archive.clearEndOfJobMark();
    if (!m_archive.writer().isOpen())
        return;
    m_archive.requestStop();
    try {
        // Errors from closing are dropped. The run is already ending as stopped or failed.
        m_archive.CloseArchive(); // after a stop, drops what was added unwritten
    } catch (const std::exception &) {
        // Nothing of this run is kept either way.
    }
}

JobEnd BackupRun::stopped()
{
    // The previous archive stays as it was.
    dropArchive();
    // An abandoned run leaves its record to the failure handler.
    if (!m_abandoned)
        m_recorder.backupStopped(m_request.source, m_request.namedArchivePath(), m_request.filter,
                                 m_request.subfolders);
    return ended(JobOutcome::Stopped, QStringLiteral("Sauvegarde arrêtée"));
}

// The recorder gets both the logged text and the shorter recorded text, along with the item being
// handled when the failure struck.
JobEnd BackupRun::failed(const Core::Failure &failure)
{
    // Whatever was added is not written: the previous archive stays as it was.
    dropArchive();
    const QString recorded = recordedFailureText(failure);
    m_recorder.failed(failure.loggedText(), m_item, recorded,
                      failure.kind() == Core::Failure::Kind::ArchiveNotUpdatable, m_request.source,
                      m_request.target);
    return ended(JobOutcome::Failed, recorded, failure);
}

void BackupRun::wireScanner()
{
    m_scanner.OnExecute = [this](TScruteDossier &scanner) {
        // The recorder resets its counters before the job shows the scan, so the panels start from
        // this run's counts.
        m_recorder.scanStarted();
        m_events.scanStarted(m_request);
        scanner.Dossier = Network::localFolder(m_request.source, m_shares);
        scanner.Filtre = m_request.filter;
        scanner.SousDossier = m_request.subfolders;
        scanner.MaxPenetration = -1;
        scanner.skipHidden = m_skipHidden;
    };
    // Hidden files met after a stop are not counted.
    m_scanner.onHiddenSkipped = [this](TScruteDossier &scanner, const QByteArray &) {
        if (!scanner.Arret)
            m_recorder.hiddenFileSkipped();
    };
    // Folders become archive entries only when subfolders are scanned and no stop is pending.
    // Events run after each folder so a stop can arrive during long listings.
    m_scanner.OnDossier = [this](TScruteDossier &scanner, const QByteArray &path) {
        m_recorder.folderScanned();
        if (scanner.SousDossier && !scanner.Arret)
            m_archive.addFolderToArchive(path);
        letEventsRun();
    };
    recordUnreadable(m_scanner, m_recorder);
    // Chains the handler that recordUnreadable installed: the file is still recorded, then counted
    // as missing.
    m_scanner.OnIllisible = [this, recorded = m_scanner.OnIllisible](TScruteDossier &sender,
                                                                     const QByteArray &path, int error) {
        recorded(sender, path, error);
        fileMissing(QFile::decodeName(path), unreadableMessage(error));
    };
    // The listed counters rise before the file is added and the done counters after it. Between
    // the two, progress can show a file listed but not yet done.
    m_scanner.OnFichier = [this](TScruteDossier &scanner, const QByteArray &path) {
        // A stop is honoured at once: files the scanner still reports are left out.
        if (scanner.Arret)
            return;
        m_recorder.fileTreated();
        ++m_progress.filesListed;
        m_progress.bytesListed += scanner.fileSize;
        setItem(QFile::decodeName(path));
        m_events.fileStarted(m_item);
        m_archive.AddFileToArchive(path);
        ++m_progress.filesDone;
        m_progress.bytesDone += scanner.fileSize;
        m_events.progress(m_progress);
        letEventsRun();
    };
    // The final progress marks the listing as over. Closing at the end of the job is what writes
    // the archive, and it reports through archiveSaveProgress.
    m_scanner.OnFinExecute = [this](TScruteDossier &) {
        m_progress.listingDone = true;
        m_events.progress(m_progress);
        m_archive.CloseArchiveAtEndOfJob();
    };
    m_scanner.LetEventsRun = [this] { letEventsRun(); };
}

void BackupRun::wireArchive()
{
    // The item text gives the failure record the entry being added.
    recordArchiveItems(m_archive, m_recorder, [this](const QString &name) {
        setItem(QStringLiteral("Ajout de : ") + name);
        m_events.entryAdded(name);
    });
    ArchiveEvents &events = m_archive.writer().events;
    // Chains the recorded handler. Failures of the archive itself are not counted as missing
    // files.
    events.processItemFailure = [this, recorded = events.processItemFailure](
                                    const QString &name, ProcessType type, ErrorClass errorClass, int code) {
        recorded(name, type, errorClass, code);
        if (errorClass != ErrorClass::Archive)
            fileMissing(name, *itemFailureMessage(errorClass, false));
    };
    m_archive.onAddFailure = [this, recorded = m_archive.onAddFailure](const QString &path,
                                                                       const QString &message) {
        recorded(path, message);
        fileMissing(path, message);
    };
    m_archive.onNotice = [this](const QString &message) {
        m_events.archiveNotice(message);
        m_recorder.archiveNotice(message);
    };
    // Compression progress replaces the item text, so a failure here names the entry being
    // compressed.
    events.archiveItemProgress = [this](const QString &name, int percent) {
        setItem(QStringLiteral("Compression de : ") + name);
        m_events.itemProgress(name, percent);
    };
    events.archiveProgress = [this](int percent) {
        m_events.archiveProgress(percent);
        letEventsRun();
    };
    // Letting events run during the save keeps the window responsive and lets a stop reach the
    // archive.
    events.archiveSaveProgress = [this](int percent) {
        m_events.saveProgress(percent);
        letEventsRun();
    };
}

} // namespace Backup
