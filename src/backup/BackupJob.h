// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QString>

#include "backup/BackupRun.h"
#include "backup/JobControls.h"
#include "backup/JobState.h"
#include "backup/PacedIndicators.h"
#include "schedule/BackupRequest.h"
#include "schedule/ScheduleLine.h"

namespace Alerts {
class ErrorAlerts;
}
namespace Core {
class Failure;
}
namespace Network {
class NetworkPreflight;
}
namespace Platform {
class Dialogs;
class NetworkShares;
} // namespace Platform

namespace Backup {

// The services a job calls.
struct JobServices
{
    Platform::Dialogs &dialogs;
    QWidget *dialogParent;
    Journal::RecordSink &rows; // the history and copied-files lists
    Alerts::ErrorAlerts &alerts;
    Network::NetworkPreflight &network;
    const Platform::NetworkShares &shares; // where network folders are mounted
    BackupArchive::Capacity capacity;
    // Whether a device entry's device is mounted at its folder now.
    std::function<bool(const QString &deviceEntry)> devicePresent;
};

// What the failure handler learns from a job a failure has ended.
struct InterruptedJob
{
    bool running = false;            // a job was under way
    Schedule::BackupRequest request; // its request, when one was
    QString item;                    // the file or entry being handled
};

// The window's side of a backup: the request taken from the queue, the
// editor or the list, the reconnection of network folders, the controls that
// show the run, and the failure handed to the window's handler. The run itself
// (checks, archive, records) is the one the command runs. Its state says when
// it ends, and how.
class BackupJob final : private RunEvents
{
public:
    BackupJob(JobControls controls, JobServices services);
    BackupJob(const BackupJob &) = delete;
    BackupJob &operator=(const BackupJob &) = delete;

    // Runs a queued request unless it is refused (a message) or a job runs (silently).
    void StartJob(const Schedule::BackupRequest &request);
    // The backup line being edited, as the editor's fields show it.
    void RunEditorBackup(const Schedule::ScheduleLine &line);
    // A backup line as the schedule file holds it.
    void RunSelectedLine(const Schedule::ScheduleLine &line);
    // Ends the job under way at its next step; the previous archive stays as it was.
    void StopJob();

    // A failure has escaped an event handler while a job runs: the run stops
    // without a record of its own, the commands and the tray show no job. The
    // job ends with endFailed().
    InterruptedJob interrupt();
    void endFailed(const QString &message);
    // Told of a failure that ended a run, after the run has recorded it.
    void setFailureHandler(std::function<void(const Core::Failure &, const InterruptedJob &)> handler)
    {
        m_failureHandler = std::move(handler);
    }

    // No job runs and none is being checked.
    bool idle() const { return m_state.idle() && !m_run.running(); }
    JobState &state() { return m_state; }
    Journal::JobRecorder &recorder() { return m_run.recorder(); }
    const Journal::JobCounters &counters() const { return m_counters; }

    // Set while the one automatic retry of a failed job is pending.
    bool RetryUsed = false;

    // The prompt window's indicators, once it exists.
    void setPrompt(const PromptIndicators &prompt) { m_controls.prompt = prompt; }
    BackupArchive &archive() { return m_run.archive(); }
    QString archivePathOf(const Schedule::BackupRequest &request) const
    {
        return m_run.archivePathOf(request);
    }

private:
    void LaunchJob(const Schedule::BackupRequest &request, bool systemDriveFirst);
    void showCounters(const Journal::JobCounters &counters);
    void showRequest(const Schedule::BackupRequest &request);
    // True when the folder's computer stays unreachable, recorded and alerted.
    bool reconnectIfUnreachable(const QString &folder);
    // The same folder or the system drive as target: a message, and the job refused.
    bool refused(const Schedule::BackupRequest &request, bool systemDriveFirst);
    bool busy();
    void inform(const QString &text);
    void disableLineCommands();
    void restoreLineCommands();
    void showStopCommands(bool running);
    void setPanel(int index, const QString &text);
    // Back to no job shown: commands, labels, bars and tray.
    void resetIndicators();
    void finish(const JobEnd &end);
    ArchiveOptions archiveOptions() const;

    // What the run tells.
    void scanStarted(const Schedule::BackupRequest &request) override;
    void folderMissing(const QString &message) override;
    void archiveNotice(const QString &message) override;
    void countersChanged(const Journal::JobCounters &counters) override;
    void fileStarted(const QString &path) override;
    void entryAdded(const QString &storedName) override;
    void itemProgress(const QString &storedName, int percent) override;
    void archiveProgress(int percent) override;
    void saveProgress(int percent) override;
    void progress(const RunProgress &progress) override;

    JobControls m_controls;
    JobServices m_services;
    JobState m_state;
    PacedIndicators m_paced;
    BackupRun m_run;
    Journal::JobCounters m_counters;
    Schedule::BackupRequest m_request;
    QElapsedTimer m_sinceScan; // for the speed and the time left
    bool m_stopRequested = false;
    bool m_interrupted = false;
    bool m_replaceInPlace = false; // the user said yes to an archive written in place of the previous one
    std::optional<JobEnd> m_pendingEnd; // a failure's end, told once the run has unwound
    std::function<void(const Core::Failure &, const InterruptedJob &)> m_failureHandler;
};

} // namespace Backup
