// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/BackupJob.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeView>

#include "alerts/ErrorAlerts.h"
#include "backup/InPlaceOffer.h"
#include "backup/JobMessages.h"
#include "backup/ProgressMeasure.h"
#include "backup/ShownFailure.h"
#include "core/Failure.h"
#include "journal/ListViews.h"
#include "network/NetworkPreflight.h"
#include "network/SharePath.h"
#include "platform/Dialogs.h"
#include "platform/DriveDesignation.h"

namespace Backup {

namespace {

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
    , m_state(m_controls.current.Edit12, m_controls.indicators.history.Edit24)
    , m_run(m_services.rows, *this, m_services.shares,
            {m_services.capacity,
             [this] { return m_controls.options().logFile; },
             m_services.devicePresent,
             {}})
{
}

void BackupJob::inform(const QString &text)
{
    m_services.dialogs.inform(m_services.dialogParent, QCoreApplication::applicationName(), text);
}

void BackupJob::disableLineCommands()
{
    for (QAbstractButton *command : m_controls.indicators.lines.commands)
        command->setEnabled(false);
}

void BackupJob::restoreLineCommands()
{
    const LineCommands &lines = m_controls.indicators.lines;
    const bool selected = lines.lineSelected && lines.lineSelected();
    for (QAbstractButton *command : lines.commands)
        command->setEnabled(selected);
}

void BackupJob::showStopCommands(bool running)
{
    const JobIndicators &shown = m_controls.indicators;
    shown.editor.JvXPBar6->setVisible(running);
    shown.editor.JvXPBar3->setVisible(!running);
    shown.frame.SpeedButton9->setEnabled(running);
}

void BackupJob::setPanel(int index, const QString &text)
{
    m_controls.indicators.frame.statusPanels.at(index)->setText(text);
}

void BackupJob::showCounters(const Journal::JobCounters &counters)
{
    const CounterLabels &labels = m_controls.labels.counters;
    const auto showPanel = [this](int index, const QLabel *label, std::optional<int> count) {
        m_paced.setText(m_controls.indicators.frame.statusPanels.at(index), [this, label, count] {
            return count
                       ? m_controls.texts.text(Messages::Counter).arg(label->text(), QString::number(*count))
                       : QString();
        });
    };
    // Until the first file the panels of files keep their texts: the earlier
    // job's count of files treated, nothing for the files copied.
    if (counters.FilesTreated > 0)
        showPanel(0, labels.Label19, counters.FilesTreated);
    showPanel(1, labels.Label21, counters.FoldersScanned);
    showPanel(2, labels.Label20, counters.FilesAdded > 0 ? std::optional(counters.FilesAdded) : std::nullopt);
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
    const std::optional<Refusal> refusal = refusalOf(request, systemDriveFirst);
    if (!refusal)
        return false;
    const QLabel *label = *refusal == Refusal::SystemDrive ? m_controls.labels.refusals.Label45
                                                           : m_controls.labels.refusals.Label44;
    inform(label->text());
    m_state.finish({request, JobOutcome::Refused, label->text(), std::nullopt, 0});
    return true;
}

bool BackupJob::busy()
{
    if (idle())
        return false;
    inform(m_controls.labels.refusals.Label46->text());
    return true;
}

void BackupJob::StartJob(const Schedule::BackupRequest &request)
{
    showRequest(request);
    if (refused(request, false))
        return;
    if (idle())
        LaunchJob(request, false);
}

void BackupJob::RunEditorBackup(const Schedule::ScheduleLine &line)
{
    if (busy())
        return;
    const auto request = Schedule::BackupRequest::ofLine(line, Platform::driveFolder(line.target));
    showRequest(request);
    if (!refused(request, true))
        LaunchJob(request, true);
}

void BackupJob::RunSelectedLine(const Schedule::ScheduleLine &line)
{
    if (busy())
        return;
    const auto request = Schedule::BackupRequest::ofLine(line, Platform::driveFolder(line.target));
    const bool sourcePresent = m_run.folderPresent(request.source);
    if (!sourcePresent || !m_run.targetPresent(request)) {
        inform(sourcePresent ? m_controls.texts.text(Messages::LineTargetMissing).arg(request.target)
                             : m_controls.texts.text(Messages::LineSourceMissing).arg(request.source));
        disableLineCommands();
        return;
    }
    showRequest(request);
    if (!refused(request, true))
        LaunchJob(request, true);
}

bool BackupJob::reconnectIfUnreachable(const QString &folder)
{
    const QString host = Network::networkHostOf(folder);
    if (host.isEmpty() || m_services.network.networkFolderReachable(folder))
        return false;
    return m_services.network.ReconnectServer(folder, m_request.source, m_request.target);
}

void BackupJob::LaunchJob(const Schedule::BackupRequest &request, bool systemDriveFirst)
{
    m_request = request;
    m_stopRequested = false;
    m_interrupted = false;
    m_pendingEnd.reset();
    // The reconnection may wait for a network computer and let events run: the job is under way
    // from here, though the idle flag turns "false" only with the scan.
    m_state.startChecks();
    showStopCommands(true);
    // A computer that stays unreachable has been recorded and alerted by the reconnection: the job
    // ends here, without the checks that would alert the missing folder a second time.
    std::optional<QString> unreachable;
    for (const QString &folder : {request.target, request.source}) {
        if (reconnectIfUnreachable(folder)) {
            unreachable = QStringLiteral("Ordinateur Réseau non connecté...") + folder;
            break;
        }
    }
    // A failure met while the reconnection let events run has ended the job already.
    if (m_interrupted)
        return;
    if (m_stopRequested) {
        m_run.recorder().backupStopped(request.source, request.namedArchivePath(), request.filter,
                                       request.subfolders);
        showRequest({});
        resetIndicators();
        m_state.finish({request, JobOutcome::Stopped, QStringLiteral("Sauvegarde arrêtée"), std::nullopt, 0});
        return;
    }
    if (unreachable) {
        showStopCommands(false);
        m_state.finish({request, JobOutcome::Failed, *unreachable, std::nullopt, 0});
        return;
    }
    JobEnd end = m_run.run(request, archiveOptions(), systemDriveFirst);
    // Every row of the run shows before anyone learns of its end.
    m_services.rows.setBatching(false);
    // The job is not over while the question waits, so no other one starts meanwhile.
    if (!m_interrupted && fitsOnlyInPlace(end) &&
        askReplaceInPlace(m_services.dialogs, m_services.dialogParent, m_controls.texts, end) &&
        !m_interrupted) {
        m_replaceInPlace = true;
        end = m_run.run(request, archiveOptions(), systemDriveFirst);
        m_replaceInPlace = false;
        m_services.rows.setBatching(false);
    }
    if (m_interrupted) {
        // The window's failure handler has recorded the failure and ended the job.
        if (m_pendingEnd)
            m_state.finish(*std::exchange(m_pendingEnd, std::nullopt));
        return;
    }
    finish(end);
}

void BackupJob::finish(const JobEnd &end)
{
    // The job's last counts and texts show before it is said to be over.
    m_paced.flush();
    switch (end.outcome) {
    case JobOutcome::Refused:
        inform(end.message);
        break;
    case JobOutcome::Failed:
        if (end.failure) {
            resetIndicators();
            if (m_failureHandler) {
                m_failureHandler(*end.failure, {true, end.request, m_run.item()});
                return;
            }
        } else {
            // A folder missing: nothing was touched, the alerts were raised.
            showStopCommands(false);
        }
        break;
    case JobOutcome::Stopped:
        showRequest({});
        resetIndicators();
        break;
    case JobOutcome::Done: {
        const LastJob &last = m_controls.last;
        last.Edit17->setText(end.request.target);
        last.Edit16->setText(end.request.source);
        last.Edit18->setText(end.request.filter);
        last.CheckBox11->setChecked(end.request.subfolders);
        showRequest({});
        resetIndicators();
        // The prompt shows the backup whole until the next one starts or the prompt closes.
        setBar(m_controls.prompt.ProgressBar1, 100);
        setBar(m_controls.prompt.ProgressBar2, 100);
        RetryUsed = false;
        break;
    }
    }
    m_state.finish(end);
}

ArchiveOptions BackupJob::archiveOptions() const
{
    const Core::Options options = m_controls.options();
    // An empty password here means a lost key, not "no password": never write such a line unencrypted.
    if (options.archivePasswordUnreadable)
        throw Core::Failure(
            QStringLiteral("Le mot de passe de compression enregistré ne peut plus être déchiffré : "
                           "saisissez-le de nouveau dans les Options"),
            Core::Failure::Kind::PasswordUnreadable);
    return {options.updateArchives,
            checkedLevel(options.compression1, options.compression2, options.compression3),
            options.archivePassword,
            options.classicEncryption ? Encryption::Pkware : Encryption::Aes256,
            options.checkArchive,
            options.versionsKept,
            options.hiddenFiles,
            m_replaceInPlace};
}

void BackupJob::StopJob()
{
    if (idle())
        return;
    m_stopRequested = true;
    m_run.requestStop();
}

void BackupJob::resetIndicators()
{
    showStopCommands(false);
    m_controls.indicators.frame.Label5->clear();
    setText(m_controls.indicators.frame.progressText, QString());
    setText(m_controls.prompt.Label5, QString());
    // The selected line's commands apply again once no job runs.
    restoreLineCommands();
    m_controls.tray.setAnimated(false);
    m_controls.tray.setHint(QString());
    // Nothing waiting may change the controls once they are reset.
    m_paced.flush();
    setBar(m_controls.prompt.ProgressBar1, 0);
    setBar(m_controls.prompt.ProgressBar2, 0);
}

InterruptedJob BackupJob::interrupt()
{
    const InterruptedJob seen{!idle(), m_request, m_run.item()};
    if (!seen.running)
        return seen;
    // The run stops at its next step and drops what was added: the previous archive stays as it was.
    m_interrupted = true;
    m_run.abandon();
    resetIndicators();
    return seen;
}

void BackupJob::endFailed(const QString &message)
{
    if (idle())
        return;
    const JobEnd end{m_request, JobOutcome::Failed, message, std::nullopt, 0};
    // While the run is still on the stack, the job ends once it has unwound: a next job must not
    // start inside it.
    if (m_run.running())
        m_pendingEnd = end;
    else
        m_state.finish(end);
}

void BackupJob::scanStarted(const Schedule::BackupRequest &request)
{
    JobIndicators &shown = m_controls.indicators;
    setPanel(2, QString());
    showStopCommands(true);
    Journal::SpeedButton13Click(shown.ListView3);
    m_services.rows.setBatching(true);
    m_controls.tray.setHint(shown.history.GroupBox4->title() + QLatin1Char('\n') + request.source +
                            QStringLiteral(" vers ") + request.target);
    m_controls.tray.setAnimated(true);
    m_sinceScan.start();
    setText(shown.frame.progressText, QString());
    setText(m_controls.prompt.progressText, QString());
    m_state.startRunning();
}

void BackupJob::folderMissing(const QString &message)
{
    m_services.alerts.RaiseErrorAlerts(shownFailure(message, m_controls.texts));
}

void BackupJob::archiveNotice(const QString &message)
{
    m_services.alerts.RaiseErrorAlerts(message);
}

void BackupJob::countersChanged(const Journal::JobCounters &counters)
{
    m_counters = counters;
    showCounters(counters);
}

void BackupJob::fileStarted(const QString &path)
{
    m_paced.setText(m_controls.indicators.frame.Label5, [path] { return path; });
    m_paced.setText(m_controls.prompt.Label5, [path] { return QFileInfo(path).fileName(); });
}

void BackupJob::entryAdded(const QString &storedName)
{
    m_paced.setText(m_controls.indicators.frame.Label5,
                    [this, storedName] { return m_controls.texts.text(Messages::Adding).arg(storedName); });
}

void BackupJob::itemProgress(const QString &storedName, int percent)
{
    m_paced.setText(m_controls.indicators.frame.Label5, [this, storedName] {
        return m_controls.texts.text(Messages::Compressing).arg(storedName);
    });
    m_paced.setValue(m_controls.indicators.frame.AbMeter2, percent);
    m_paced.setValue(m_controls.prompt.ProgressBar2, percent);
    m_paced.setText(m_controls.prompt.Label5,
                    [percent] { return QStringLiteral("Compression %1 %").arg(percent); });
}

void BackupJob::archiveProgress(int percent)
{
    m_paced.setValue(m_controls.indicators.frame.AbMeter1, percent);
    m_paced.setValue(m_controls.prompt.ProgressBar1, percent);
}

void BackupJob::progress(const RunProgress &progress)
{
    const auto text = [this, progress, elapsed = m_sinceScan.elapsed()] {
        return progressText(measureProgress(progress, elapsed), m_controls.texts);
    };
    m_paced.setText(m_controls.indicators.frame.progressText, text);
    m_paced.setText(m_controls.prompt.progressText, text);
}

void BackupJob::saveProgress(int percent)
{
    // The listing is over: its last counts and sizes show while the archive is saved.
    if (m_state.phase() != JobState::Phase::Saving)
        m_paced.flush();
    m_state.setSavePercent(percent);
    m_paced.setValue(m_controls.indicators.frame.AbMeter2, percent);
}

} // namespace Backup
