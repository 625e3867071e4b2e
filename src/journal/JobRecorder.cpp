// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/JobRecorder.h"

#include "journal/LogFile.h"
#include "journal/LogLines.h"

namespace Journal {

// m_records is given copies of the switch and clock already stored in m_loggingOn and m_clock.
// This works only because those two members are declared before m_records and are therefore
// initialised first.
JobRecorder::JobRecorder(RecordSink &sink, std::function<bool()> loggingOn, Clock clock)
    : m_sink(sink)
    , m_loggingOn(std::move(loggingOn))
    , m_clock(std::move(clock))
    , m_records(sink, m_loggingOn, m_clock)
{
}

void JobRecorder::writeLog(const QString &line, const QDateTime &now)
{
    // The switch is asked on every call, so turning logging on or off takes effect in the middle
    // of a job.
    if (m_loggingOn())
        WriteLogLine(line, now);
}

void JobRecorder::writeLogQuietly(const QString &line, const QDateTime &now)
{
    // Every exception thrown by the write is swallowed, not only Core::Failure.
    try {
        writeLog(line, now);
    } catch (...) {
        // The lost line still goes to Qt's warning output, so the failure being recorded leaves
        // some trace.
        qWarning("Kestrivane: %s", qUtf8Printable(line));
    }
}

void JobRecorder::countersChanged()
{
    // The callback is optional. Without it the counters still change, but nothing is told.
    if (onCountersChanged)
        onCountersChanged(m_counters);
}

void JobRecorder::targetMissing(const QString &source, const QString &target)
{
    const QDateTime now = m_clock();
    m_sink.addHistoryRow(HistoryRows::targetMissing(now.time(), source, target));
    writeLog(LogLines::targetMissing(now.time(), source, target), now);
}

void JobRecorder::sourceMissing(const QString &source, const QString &target)
{
    const QDateTime now = m_clock();
    m_sink.addHistoryRow(HistoryRows::sourceMissing(now.time(), source, target));
    writeLog(LogLines::sourceMissing(now.time(), source, target), now);
}

void JobRecorder::scanStarted()
{
    // A new scan starts from all-zero counters, and a listener sees the reset.
    m_counters = {};
    countersChanged();
}

void JobRecorder::folderScanned()
{
    ++m_counters.FoldersScanned;
    countersChanged();
}

void JobRecorder::fileTreated()
{
    ++m_counters.FilesTreated;
    countersChanged();
}

void JobRecorder::hiddenFileSkipped()
{
    // A skipped hidden file counts in both FilesTreated and hiddenSkipped. backupDone later
    // reports hiddenSkipped.
    ++m_counters.FilesTreated;
    ++m_counters.hiddenSkipped;
    countersChanged();
}

void JobRecorder::fileAdded(const QString &storedName)
{
    ++m_counters.FilesAdded;
    countersChanged();
    // The row's number is FilesAdded after the increment, so the third file added shows "3". The
    // image code is passed as its decimal text.
    m_records.lisstajoutqv(QString::number(m_counters.FilesAdded), QString::number(CopiedFileImage::Added),
                           QString(), QString(), storedName);
}

void JobRecorder::fileFailed(const QString &name, const QString &message, const QString &code, bool wasAdded)
{
    // A file that had been counted is taken off first, so its failure row shows the count without
    // it. For example, after three adds, a failure of the third shows "2".
    if (wasAdded) {
        --m_counters.FilesAdded;
        countersChanged();
    }
    m_records.lisstajoutqv(QString::number(m_counters.FilesAdded), QString::number(CopiedFileImage::Failed),
                           code, message, name);
}

void JobRecorder::nothingWritten()
{
    // When the count is already zero nothing changes and no notification is sent.
    if (m_counters.FilesAdded == 0)
        return;
    m_counters.FilesAdded = 0;
    countersChanged();
}

void JobRecorder::backupDone(const QString &source, const QString &archivePath, const QString &filter,
                             bool subfolders)
{
    const QDateTime now = m_clock();
    // The history row and the log line take the same time and the same hidden-file count of this
    // job.
    const int hidden = m_counters.hiddenSkipped;
    m_sink.addHistoryRow(
        HistoryRows::backupDone(now.time(), source, archivePath, filter, subfolders, hidden));
    writeLog(LogLines::backupDone(now.time(), source, archivePath, filter, subfolders, hidden), now);
}

void JobRecorder::backupStopped(const QString &source, const QString &archivePath, const QString &filter,
                                bool subfolders)
{
    const QDateTime now = m_clock();
    m_sink.addHistoryRow(HistoryRows::backupStopped(now.time(), source, archivePath, filter, subfolders));
    writeLog(LogLines::backupStopped(now.time(), source, archivePath, filter, subfolders), now);
}

void JobRecorder::failed(const QString &message, const QString &item, const QString &recorded,
                         bool updateHint, const QString &source, const QString &target)
{
    const QDateTime now = m_clock();
    // The detailed line, with the item, source and target, goes only to the log. The history gets
    // the recorded message alone. Both log lines share one time, which lets the history read-back
    // drop the first one.
    writeLogQuietly(LogLines::errorWithItem(now.time(), message, item, source, target), now);
    m_sink.addHistoryRow(HistoryRows::error(now.time(), recorded, updateHint));
    writeLogQuietly(LogLines::error(now.time(), recorded), now);
}

void JobRecorder::archiveNotice(const QString &message)
{
    const QDateTime now = m_clock();
    // A notice uses the error row without the update hint. Unlike failed(), a log line that cannot
    // be written raises here.
    m_sink.addHistoryRow(HistoryRows::error(now.time(), message, false));
    writeLog(LogLines::error(now.time(), message), now);
}

void JobRecorder::retryQueued(const QString &source, const QString &target, const QString &filter)
{
    // A queued retry shows in the history only. No log line is written.
    m_sink.addHistoryRow(HistoryRows::retryQueued(m_clock().time(), source, target, filter));
}

} // namespace Journal
