#pragma once

#include <QString>

#include "backup/BackupArchive.h"
#include "backup/JobControls.h"
#include "backup/JobState.h"
#include "backup/ScruteDossier.h"
#include "journal/JobRecorder.h"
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
}

namespace Backup {

// The services a job calls.
struct JobServices
{
    Platform::Dialogs &dialogs;
    QWidget *dialogParent;
    Journal::RecordSink &rows; // the history and copied-files lists
    Alerts::ErrorAlerts &alerts;
    Network::NetworkPreflight &network;
    BackupArchive::Capacity capacity;
};

// What the failure handler learns from a job a failure has ended.
struct InterruptedJob
{
    bool running = false;            // a job was under way
    Schedule::BackupRequest request; // its request, when one was
    QString item;                    // the file or entry being handled
};

// One backup at a time, from the checks to the end-of-job record, run inside
// the command that starts it: the folder scanner walks the source and each
// file goes to the archive; pending events run between entries. Its state
// says when it ends, and how.
class BackupJob final
{
public:
    BackupJob(JobControls controls, JobServices services);
    BackupJob(const BackupJob &) = delete;
    BackupJob &operator=(const BackupJob &) = delete;

    // Runs a queued request unless it is refused (a message) or a job runs (silently).
    void StartJob(const Schedule::BackupRequest &request);
    // The backup line being edited.
    void RunEditorBackup();
    // A backup line as the schedule file holds it.
    void RunSelectedLine(const Schedule::ScheduleLine &line);
    // Ends the job under way at its next step; the previous archive stays as it was.
    void StopJob();

    // A failure has escaped the job: the scan and the archive stop, the
    // commands and the tray show no job. The job ends with endFailed().
    InterruptedJob interrupt();
    void endFailed(const QString &message);

    // No job runs and none is being checked.
    bool idle() const { return m_state.idle(); }
    JobState &state() { return m_state; }
    Journal::JobRecorder &recorder() { return m_recorder; }
    const Journal::JobCounters &counters() const { return m_recorder.counters(); }

    // Set while the one automatic retry of a failed job is pending.
    bool RetryUsed = false;

    // The prompt window's indicators, once it exists.
    void setPrompt(const PromptIndicators &prompt) { m_controls.prompt = prompt; }
    BackupArchive &archive() { return m_archive; }

private:
    void LaunchJob(const Schedule::BackupRequest &request);
    void wireScanner();
    void wireArchive();
    void showCounters(const Journal::JobCounters &counters);
    void ScruteDossier1Execute();
    void ScruteDossier1Dossier(const QByteArray &path);
    void ScruteDossier1Fichier(const QByteArray &path);
    void ScruteDossier1FinExecute();
    void showRequest(const Schedule::BackupRequest &request);
    void reconnectIfUnreachable(const QString &folder);
    void missingFolder(const QString &message, bool targetMissing);
    // The same folder or the system drive as target: a message, and the job refused.
    bool refused(const Schedule::BackupRequest &request, bool systemDriveFirst);
    bool busy();
    void inform(const QString &text);
    void disableLineCommands();
    void showStopCommands(bool running);
    void setPanel(int index, const QString &text);
    // Back to no job shown: commands, labels, bars and tray.
    void resetIndicators();
    void endStopped();
    QString archivePath() const;
    ArchiveOptions archiveOptions() const;

    JobControls m_controls;
    JobServices m_services;
    JobState m_state;
    Journal::JobRecorder m_recorder;
    BackupArchive m_archive;
    TScruteDossier m_scanner;
    Schedule::BackupRequest m_request;
    bool m_stopRequested = false;
    QString m_item; // the file or entry being handled
};

} // namespace Backup
