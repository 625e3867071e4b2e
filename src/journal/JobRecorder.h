// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QDateTime>
#include <QString>

#include "journal/FileRecords.h"

namespace Journal {

// The counters of one job, shown in the status bar.
struct JobCounters
{
    int FilesTreated = 0;   // files the scanner reported
    int FoldersScanned = 0; // subfolders the scanner reported
    int FilesAdded = 0;     // files in the archive
    int hiddenSkipped = 0;  // hidden files left out, as the options ask

    bool operator==(const JobCounters &) const = default;
};

// The one recorder of what a backup job does: history rows, log lines (when
// logging is on), copied-files rows and the counters. The window's job and the
// command-line backup both record through it, so they leave the same traces.
class JobRecorder final
{
public:
    using Clock = FileRecords::Clock;

    JobRecorder(RecordSink &sink, std::function<bool()> loggingOn, Clock clock = &QDateTime::currentDateTime);

    // Called after every change of a counter.
    std::function<void(const JobCounters &counters)> onCountersChanged;
    const JobCounters &counters() const { return m_counters; }

    void targetMissing(const QString &source, const QString &target);
    void sourceMissing(const QString &source, const QString &target);

    void scanStarted();
    void folderScanned();
    void fileTreated();
    // A hidden file met and left out: it counts as treated, and the job's end says how many.
    void hiddenFileSkipped();
    // An entry confirmed for the archive.
    void fileAdded(const QString &storedName);
    // A file refused or failed. wasAdded: it had been counted as added, and
    // will not be in the archive after all.
    void fileFailed(const QString &name, const QString &message, const QString &code, bool wasAdded);

    // The job ended without writing its archive (stopped, failed): no file of it was copied.
    void nothingWritten();
    void backupDone(const QString &source, const QString &archivePath, const QString &filter,
                    bool subfolders);
    void backupStopped(const QString &source, const QString &archivePath, const QString &filter,
                       bool subfolders);
    // A failure that ended a job, or met while none ran: a log line with its
    // original message, the item being handled and the job's source and target
    // (empty when none ran), a history row and a log line with the message
    // recorded. Log lines that cannot be written here are dropped: they would
    // report a failure while one is being recorded.
    void failed(const QString &message, const QString &item, const QString &recorded, bool updateHint,
                const QString &source = {}, const QString &target = {});
    // Something the user must know about the archive though the backup went on: a history row and a log line.
    void archiveNotice(const QString &message);
    void retryQueued(const QString &source, const QString &target, const QString &filter);

private:
    void writeLog(const QString &line, const QDateTime &now);
    void writeLogQuietly(const QString &line, const QDateTime &now);
    void countersChanged();

    RecordSink &m_sink;
    std::function<bool()> m_loggingOn;
    Clock m_clock;
    FileRecords m_records;
    JobCounters m_counters;
};

} // namespace Journal
