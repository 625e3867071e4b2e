#include "backup/BackupJob.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include "alerts/ErrorAlerts.h"
#include "backup/EventPump.h"
#include "backup/ItemRecords.h"
#include "core/Failure.h"
#include "devices/DriveDesignation.h"
#include "journal/ListViews.h"
#include "network/NetworkPreflight.h"
#include "network/SharePath.h"
#include "platform/Dialogs.h"

namespace Backup {

namespace {

// The system drive, which never receives a backup.
const QString kSystemDrive = QStringLiteral("/");

// A network folder exists where its share is mounted.
bool folderExists(const QString &folder)
{
    const QString local = Network::LocalFolder(folder);
    return !local.isEmpty() && QFileInfo(local).isDir();
}

void setBar(QProgressBar *bar, int percent)
{
    if (bar)
        bar->setValue(percent);
}

void setText(QLabel *label, const QString &text)
{
    if (label)
        label->setText(text);
}

} // namespace

BackupJob::BackupJob(JobControls controls, JobServices services)
    : m_controls(std::move(controls))
    , m_services(std::move(services))
    , m_state(m_controls.current.Edit12, m_controls.indicators.Edit24)
    , m_recorder(m_services.rows, [this] { return m_controls.options.CheckBox_12->isChecked(); })
    , m_archive(m_services.capacity)
{
    m_recorder.onCountersChanged = [this](const Journal::JobCounters &counters) { showCounters(counters); };
    wireScanner();
    wireArchive();
}

QString BackupJob::archivePath() const
{
    return m_request.target + QLatin1Char('/') + ZipArchiveName(m_request.source);
}

void BackupJob::inform(const QString &text)
{
    m_services.dialogs.inform(m_services.dialogParent, QCoreApplication::applicationName(), text);
}

void BackupJob::disableLineCommands()
{
    for (QAbstractButton *command : m_controls.indicators.lineCommands)
        command->setEnabled(false);
}

void BackupJob::showStopCommands(bool running)
{
    const JobIndicators &shown = m_controls.indicators;
    shown.JvXPBar6->setVisible(running);
    shown.JvXPBar3->setVisible(!running);
    shown.SpeedButton9->setEnabled(running);
}

void BackupJob::setPanel(int index, const QString &text)
{
    m_controls.indicators.statusPanels.at(index)->setText(text);
}

void BackupJob::showCounters(const Journal::JobCounters &counters)
{
    const MessageLabels &labels = m_controls.labels;
    const auto panel = [](const QLabel *label, int count) {
        return label->text() + QStringLiteral(" : ") + QString::number(count);
    };
    // Until the first file the panels of files keep their texts: the earlier
    // job's count of files treated, nothing for the files copied.
    if (counters.FilesTreated > 0)
        setPanel(0, panel(labels.Label19, counters.FilesTreated));
    setPanel(1, panel(labels.Label21, counters.FoldersScanned));
    setPanel(2, counters.FilesAdded > 0 ? panel(labels.Label20, counters.FilesAdded) : QString());
}

void BackupJob::showRequest(const Schedule::BackupRequest &request)
{
    CurrentJob &job = m_controls.current;
    job.Edit3->setText(request.source);
    job.Edit2->setText(request.filter);
    job.Edit4->setText(request.target);
    job.CheckBox1->setChecked(request.subfolders);
}

bool BackupJob::refused(const Schedule::BackupRequest &request, bool systemDriveFirst)
{
    const bool systemDrive = request.target == kSystemDrive;
    const bool sameFolder = request.target == request.source;
    if (!systemDrive && !sameFolder)
        return false;
    const QLabel *label = systemDrive && (systemDriveFirst || !sameFolder) ? m_controls.labels.Label45
                                                                           : m_controls.labels.Label44;
    inform(label->text());
    m_state.finish({request, JobOutcome::Refused, label->text()});
    return true;
}

bool BackupJob::busy()
{
    if (idle())
        return false;
    inform(m_controls.labels.Label46->text());
    return true;
}

void BackupJob::StartJob(const Schedule::BackupRequest &request)
{
    showRequest(request);
    if (refused(request, false))
        return;
    if (idle())
        LaunchJob(request);
}

void BackupJob::RunEditorBackup()
{
    if (busy())
        return;
    const EditorFields &editor = m_controls.editor;
    const Schedule::BackupRequest request{editor.Edit13->text(), Devices::DriveFolder(editor.Edit14->text()),
                                          editor.Edit15->text(), editor.CheckBox10->isChecked()};
    showRequest(request);
    if (!refused(request, true))
        LaunchJob(request);
}

void BackupJob::RunSelectedLine(const Schedule::ScheduleLine &line)
{
    if (busy())
        return;
    const auto request = Schedule::BackupRequest::ofLine(line, Devices::DriveFolder(line.target));
    if (!folderExists(request.source) || !folderExists(request.target)) {
        inform(folderExists(request.source) ? QStringLiteral("cible non présente ") + request.target
                                            : QStringLiteral("source non présente ") + request.source);
        disableLineCommands();
        return;
    }
    showRequest(request);
    if (!refused(request, true))
        LaunchJob(request);
}

void BackupJob::reconnectIfUnreachable(const QString &folder)
{
    const QString host = Network::NetworkHostOf(folder);
    if (host.isEmpty() || m_services.network.NetworkFolderReachable(folder))
        return;
    m_controls.indicators.Edit23->setText(host);
    m_services.network.ReconnectServer(folder);
}

void BackupJob::LaunchJob(const Schedule::BackupRequest &request)
{
    m_request = request;
    m_stopRequested = false;
    m_item.clear();
    // The checks may wait for a network computer and let events run: the job
    // is under way from here, though the idle flag turns "false" only with the scan.
    m_state.startChecks();
    showStopCommands(true);
    reconnectIfUnreachable(request.target);
    reconnectIfUnreachable(request.source);
    if (m_stopRequested) {
        endStopped();
        return;
    }
    if (!folderExists(request.target)) {
        missingFolder(QStringLiteral("Cible non présente ") + request.target, true);
        return;
    }
    if (!folderExists(request.source)) {
        missingFolder(QStringLiteral("Source non présente ") + request.source, false);
        return;
    }
    try {
        // Opening a large archive lets events run; a stop pressed meanwhile ends the job here.
        // The archive is named after the source as written, and goes where the target's share is mounted.
        m_archive.PrepareArchive(request.source, Network::LocalFolder(request.target), archiveOptions());
        if (m_stopRequested) {
            m_archive.CloseArchiveAtEndOfJob();
            endStopped();
            return;
        }
        m_scanner.Dossier = Network::LocalFolder(request.source);
        m_scanner.Execute();
    } catch (const Core::Failure &failure) {
        if (failure.kind() != Core::Failure::Kind::Stopped)
            throw;
        m_archive.clearEndOfJobMark();
        endStopped();
    }
}

void BackupJob::missingFolder(const QString &message, bool targetMissing)
{
    showStopCommands(false);
    m_services.alerts.RaiseErrorAlerts(message);
    if (targetMissing)
        m_recorder.targetMissing(m_request.source, m_request.target);
    else
        m_recorder.sourceMissing(m_request.source, m_request.target);
    m_state.finish({m_request, JobOutcome::Failed, message});
}

ArchiveOptions BackupJob::archiveOptions() const
{
    const JobOptions &options = m_controls.options;
    // An empty field here means a lost key, not "no password": never write such a line unencrypted.
    if (options.passwordUnreadable && options.passwordUnreadable())
        throw Core::Failure(
            QStringLiteral("Le mot de passe de compression enregistré ne peut plus être déchiffré : "
                           "saisissez-le de nouveau dans les Options"),
            Core::Failure::Kind::PasswordUnreadable);
    return {options.CheckBox_jour->isChecked(),
            CheckedLevel(options.compression_1->isChecked(), options.compression_2->isChecked(),
                         options.compression_3->isChecked()),
            options.mot_passe_zip->text(),
            options.chiffrement_classique->isChecked() ? Encryption::Pkware : Encryption::Aes256};
}

void BackupJob::StopJob()
{
    if (idle())
        return;
    m_stopRequested = true;
    m_scanner.Arret = true;
    m_archive.requestStop();
}

void BackupJob::resetIndicators()
{
    showStopCommands(false);
    m_item.clear();
    m_controls.indicators.Label5->clear();
    setText(m_controls.prompt.Label5, QString());
    disableLineCommands();
    m_controls.tray.setAnimated(false);
    m_controls.tray.setHint(QStringLiteral("Kestrivane"));
    setBar(m_controls.prompt.ProgressBar1, 0);
    setBar(m_controls.prompt.ProgressBar2, 0);
}

void BackupJob::endStopped()
{
    m_recorder.backupStopped(m_request.source, archivePath(), m_request.filter, m_request.subfolders);
    showRequest({QString(), QString(), QString(), false});
    m_archive.UpdateMode = false;
    resetIndicators();
    m_state.finish({m_request, JobOutcome::Stopped, QStringLiteral("Sauvegarde arrêtée")});
}

InterruptedJob BackupJob::interrupt()
{
    const InterruptedJob seen{!idle(), m_request, m_item};
    m_archive.clearEndOfJobMark();
    if (!seen.running)
        return seen;
    // Whatever was added is not written: the previous archive stays as it was.
    m_scanner.Arret = true;
    m_archive.requestStop();
    try {
        m_archive.CloseArchive();
    } catch (const std::exception &) {
        // The archive was failing already; its failure is the one being handled.
    }
    resetIndicators();
    return seen;
}

void BackupJob::endFailed(const QString &message)
{
    if (!idle())
        m_state.finish({m_request, JobOutcome::Failed, message});
}

void BackupJob::wireScanner()
{
    m_scanner.OnExecute = [this](TScruteDossier &) { ScruteDossier1Execute(); };
    m_scanner.OnDossier = [this](TScruteDossier &, const QByteArray &path) { ScruteDossier1Dossier(path); };
    RecordUnreadable(m_scanner, m_recorder);
    m_scanner.OnFichier = [this](TScruteDossier &, const QByteArray &path) { ScruteDossier1Fichier(path); };
    m_scanner.OnFinExecute = [this](TScruteDossier &) { ScruteDossier1FinExecute(); };
    m_scanner.LetEventsRun = &LetPendingEventsRun;
}

void BackupJob::ScruteDossier1Execute()
{
    JobIndicators &shown = m_controls.indicators;
    setPanel(2, QString());
    showStopCommands(true);
    Journal::SpeedButton13Click(shown.ListView3);
    m_recorder.scanStarted();
    m_controls.tray.setHint(shown.GroupBox4->title() + QLatin1Char('\n') + m_request.source +
                            QStringLiteral(" vers ") + m_request.target);
    m_controls.tray.setAnimated(true);
    m_state.startRunning();
    m_scanner.Dossier = Network::LocalFolder(m_request.source);
    m_scanner.Filtre = m_request.filter;
    m_scanner.SousDossier = m_request.subfolders;
    m_scanner.MaxPenetration = -1;
}

void BackupJob::ScruteDossier1Dossier(const QByteArray &path)
{
    m_recorder.folderScanned();
    if (m_scanner.SousDossier)
        m_archive.AddFolderToArchive(path);
    LetPendingEventsRun();
}

void BackupJob::ScruteDossier1Fichier(const QByteArray &path)
{
    // A stop is honoured at once: files the scanner still reports are left out.
    if (m_scanner.Arret)
        return;
    m_recorder.fileTreated();
    m_item = QFile::decodeName(path);
    m_controls.indicators.Label5->setText(m_item);
    setText(m_controls.prompt.Label5, QFileInfo(m_item).fileName());
    m_archive.AddFileToArchive(path);
    LetPendingEventsRun();
}

void BackupJob::ScruteDossier1FinExecute()
{
    m_archive.CloseArchiveAtEndOfJob();
    if (m_stopRequested) {
        endStopped();
        return;
    }
    const LastJob &last = m_controls.last;
    last.Edit17->setText(m_request.target);
    last.Edit16->setText(m_request.source);
    last.Edit18->setText(m_request.filter);
    last.CheckBox11->setChecked(m_request.subfolders);
    m_recorder.backupDone(m_request.source, archivePath(), m_request.filter, m_request.subfolders);

    showRequest({QString(), QString(), QString(), false});
    m_archive.UpdateMode = false;
    resetIndicators();
    RetryUsed = false;
    m_state.finish({m_request, JobOutcome::Done, QString()});
}

void BackupJob::wireArchive()
{
    ArchiveEvents &events = m_archive.writer().events;
    const auto showItem = [this](const QString &text) {
        m_item = text;
        m_controls.indicators.Label5->setText(text);
    };
    RecordArchiveItems(m_archive, m_recorder,
                       [showItem](const QString &name) { showItem(QStringLiteral("Ajout de : ") + name); });
    events.archiveItemProgress = [this, showItem](const QString &name, int percent) {
        showItem(QStringLiteral("Compression de : ") + name);
        setBar(m_controls.indicators.AbMeter2, percent);
        setBar(m_controls.prompt.ProgressBar2, percent);
        setText(m_controls.prompt.Label5, QStringLiteral("Compression %1 %").arg(percent));
    };
    events.archiveProgress = [this](int percent) {
        setBar(m_controls.indicators.AbMeter1, percent);
        setBar(m_controls.prompt.ProgressBar1, percent);
        LetPendingEventsRun();
    };
    events.archiveSaveProgress = [this](int percent) {
        m_state.setSavePercent(percent);
        setBar(m_controls.indicators.AbMeter2, percent);
        LetPendingEventsRun();
    };
}

} // namespace Backup
