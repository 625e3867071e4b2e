#pragma once

#include <QString>

#include "backup/BackupArchive.h"
#include "backup/JobControls.h"
#include "backup/ScruteDossier.h"
#include "journal/FileRecords.h"

namespace Alerts {
class ErrorAlerts;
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

// One backup at a time, from the checks to the end-of-job record, run inside
// the command that starts it: the folder scanner walks the source and each
// file goes to the archive; pending events run between entries.
class BackupJob final
{
public:
    BackupJob(JobControls controls, JobServices services);
    BackupJob(const BackupJob &) = delete;
    BackupJob &operator=(const BackupJob &) = delete;

    // Runs the CurrentJob unless it is refused (a message) or a job runs (silently).
    void StartJob();
    // The pre-flight checks, then the job; returns when it has ended.
    void LaunchJob();
    // The backup line being edited.
    void RunEditorBackup();
    // The backup line last selected in the list.
    void RunSelectedLine();
    // The archive is written with what was added so far, and the scan stops.
    void StopJob();

    // No job runs and none is being checked.
    bool idle() const;
    void setIdle(bool idle);

    // Set while the one automatic retry of a failed job is pending.
    bool RetryUsed = false;

    int FilesTreated = 0;
    int FoldersScanned = 0;
    int FilesAdded = 0;

    const JobControls &controls() const { return m_controls; }
    // The prompt window's indicators, once it exists.
    void setPrompt(const PromptIndicators &prompt) { m_controls.prompt = prompt; }
    BackupArchive &archive() { return m_archive; }
    Journal::RecordSink &rows() { return m_services.rows; }
    Alerts::ErrorAlerts &alerts() { return m_services.alerts; }

private:
    void wireScanner();
    void wireArchive();
    void ScruteDossier1Execute();
    void ScruteDossier1Dossier();
    void ScruteDossier1Fichier(const QString &path);
    void ScruteDossier1FinExecute();
    // The editor's target and source into the job, unless a job runs.
    bool takeEditorFolders();
    void reconnectIfUnreachable(const QString &folder);
    void missingFolder(const QString &message, bool targetMissing);
    bool refusedFolders(const QString &source, const QString &target);
    void inform(const QString &text);
    void writeLog(const QString &line);
    void disableLineCommands();
    void showStopCommands(bool running);
    void setPanel(int index, const QString &text);
    ArchiveOptions archiveOptions() const;
    QString source() const;
    QString target() const;

    JobControls m_controls;
    JobServices m_services;
    Journal::FileRecords m_records;
    BackupArchive m_archive;
    TScruteDossier m_scanner;
    bool m_launching = false; // from the start of the checks to the end of the job
};

} // namespace Backup
