// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QString>

#include "backup/ArchiveLock.h"
#include "backup/BackupArchive.h"
#include "backup/JobEnd.h"
#include "backup/RunEvents.h"
#include "backup/ScruteDossier.h"
#include "journal/JobRecorder.h"
#include "schedule/BackupRequest.h"

namespace Platform {
class NetworkShares;
}

namespace Backup {

// Why a request is refused before anything runs.
enum class Refusal
{
    SameFolder,  // the target is the source
    SystemDrive, // the target is "/"
};

// The refusal of a request, if any. When both hold, systemDriveFirst tells which one is given.
std::optional<Refusal> refusalOf(const Schedule::BackupRequest &request, bool systemDriveFirst);
// Its message, as the command prints it; the window shows its own labels.
QString refusalText(Refusal refusal);

// What a failure that ended a backup is recorded as: an archive that could not
// be updated in place is told so, with the hint to uncheck the update option.
QString recordedFailureText(const Core::Failure &failure);

struct RunSettings
{
    BackupArchive::Capacity capacity; // size of the target's drive in MiB
    std::function<bool()> logging;    // log lines written
    // Whether the device of a device entry is mounted at its folder now; none: not asked.
    std::function<bool(const QString &deviceEntry)> devicePresent;
    std::function<void()> letEventsRun; // pending events, between entries and in long steps
    std::chrono::milliseconds lockWait = kArchiveLockWait;
};

// One backup, from the request to its end, for the window and the command
// alike: the checks, the archive's lock, the recovery of an interrupted update,
// the scan, each file into the archive, the final write, and the records of
// how it went (history rows, log lines, copied-files rows). A failure is
// recorded and returned, never thrown.
class BackupRun final
{
public:
    // shares: where the network folders of a request are mounted.
    BackupRun(Journal::RecordSink &rows, RunEvents &events, const Platform::NetworkShares &shares,
              RunSettings settings);
    BackupRun(const BackupRun &) = delete;
    BackupRun &operator=(const BackupRun &) = delete;

    JobEnd run(const Schedule::BackupRequest &request, const ArchiveOptions &options,
               bool systemDriveFirst = false);

    // Ends the run at its next step; the previous archive stays as it was. Recorded as stopped.
    void requestStop();
    // As requestStop, for a failure met elsewhere that its handler records: the run records nothing.
    void abandon();
    bool running() const { return m_running; }

    // The target of a request is there to receive the archive: its folder (or its share) exists, and
    // for a device entry that device is mounted there, not just its folder left behind.
    bool targetPresent(const Schedule::BackupRequest &request) const;
    bool folderPresent(const QString &folder) const;
    // Where the request's archive lies, its share's mounted folder for a network target.
    QString archivePathOf(const Schedule::BackupRequest &request) const;

    // The file or entry being handled.
    const QString &item() const { return m_item; }
    BackupArchive &archive() { return m_archive; }
    Journal::JobRecorder &recorder() { return m_recorder; }

private:
    void wireScanner();
    void wireArchive();
    void addFile(const QByteArray &path);
    // The file or entry being handled, for the log line of a failure.
    void setItem(const QString &text) { m_item = text; }
    void letEventsRun();
    void fileMissing(const QString &name, const QString &message);
    JobEnd ended(JobOutcome outcome, const QString &message, std::optional<Core::Failure> failure = {});
    // Closes the archive under way without writing what was added.
    void dropArchive();
    JobEnd stopped();
    JobEnd failed(const Core::Failure &failure);

    RunEvents &m_events;
    const Platform::NetworkShares &m_shares;
    RunSettings m_settings;
    Journal::JobRecorder m_recorder;
    BackupArchive m_archive;
    TScruteDossier m_scanner;

    Schedule::BackupRequest m_request;
    bool m_skipHidden = false;
    QString m_archivePath;
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_abandoned = false;
    QString m_item;
    int m_filesMissing = 0;
    RunProgress m_progress;
};

} // namespace Backup
