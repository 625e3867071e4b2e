// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/LastRuns.h"

#include <algorithm>

#include <QDir>
#include <QTime>

#include "core/Failure.h"
#include "journal/LogFileReader.h"

namespace Journal {

namespace {

// The words the log lines of a missing folder or computer start their field with.
const QString kTargetMissing = QStringLiteral("Cible non présente  ");
// The trailing blanks are part of each marker: two on the target and host markers, one on the
// source marker. mid() cuts them off together with the words.
const QString kSourceMissing = QStringLiteral("Source non présente ");
const QString kHostNotConnected = QStringLiteral("Ordinateur Réseau non connecté...  ");

} // namespace

std::optional<LastRun> LastRuns::runOf(const LogRow &line, const QDate &day)
{
    const QStringList &f = line.fields;
    // The time is read from the first eight characters of the first field, so "14:03:22 Arrêt"
    // still gives 14:03:22. A line without a readable time gives no run.
    const QTime time = QTime::fromString(f.at(0).left(8), QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        return std::nullopt;
    LastRun run;
    run.when = QDateTime(day, time);
    switch (line.image) {
    case LogImage::Backup:
    case LogImage::Stopped:
        // A done or stopped run names its source and its archive. Its target stays empty, so of()
        // matches it by archive.
        run.result = line.image == LogImage::Backup ? RunResult::Done : RunResult::Stopped;
        run.source = f.at(1);
        run.archive = f.at(2);
        return run;
    case LogImage::Error:
        run.result = RunResult::Failed;
        // The missing folder follows the fixed words in field 2. For example, "Cible non présente
        // /media/x" gives the target "/media/x".
        if (f.at(2).startsWith(kTargetMissing)) {
            run.source = f.at(1);
            run.target = f.at(2).mid(kTargetMissing.size());
        } else if (f.at(2).startsWith(kHostNotConnected)) {
            run.source = f.at(1);
            run.target = f.at(2).mid(kHostNotConnected.size());
        } else if (f.at(1).startsWith(kSourceMissing)) {
            run.source = f.at(1).mid(kSourceMissing.size());
            run.target = f.at(2);
        } else {
            // Any other error line names no backup.
            return std::nullopt;
        }
        return run;
    case LogImage::FileError:
        // A failure that ended a backup names it after its item; a file's error does not.
        if (f.at(3).isEmpty() || f.at(4).isEmpty())
            return std::nullopt;
        run.result = RunResult::Failed;
        run.source = f.at(3);
        run.target = f.at(4);
        return run;
    default:
        return std::nullopt;
    }
}

void LastRuns::readLogs(const QString &folder)
{
    // Files are listed by name, so yyyymmdd names come in day order. A name whose first eight
    // characters are not a date is skipped.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
    QList<LastRun> read;
    for (const QString &name : files) {
        const QDate day = QDate::fromString(name.left(8), QStringLiteral("yyyyMMdd"));
        if (!day.isValid())
            continue;
        try {
            // rest() returns every line before the loop starts, so a file that raises
            // Core::Failure adds no runs at all.
            for (const LogRow &line : LogFileReader(folder + QLatin1Char('/') + name).rest()) {
                if (const std::optional<LastRun> run = runOf(line, day))
                    read.append(*run);
            }
        } catch (const Core::Failure &) {
            // An unreadable day tells nothing; the history reports today's file itself.
        }
    }
    // The runs recorded in this session go after the logged ones. The stable sort keeps runs with
    // equal times in that order, so a recorded run wins over a logged run of the same second.
    read.append(m_runs);
    std::stable_sort(read.begin(), read.end(),
                     [](const LastRun &a, const LastRun &b) { return a.when < b.when; });
    m_runs = read;
}

void LastRuns::record(const LastRun &run)
{
    m_runs.append(run);
}

std::optional<LastRun> LastRuns::of(const QString &source, const QString &target,
                                    const QString &archive) const
{
    // The search runs from the newest end, so the first hit is the latest run. A run with an
    // archive is matched by archive; one without is matched by target.
    const auto it = std::find_if(m_runs.crbegin(), m_runs.crend(), [&](const LastRun &run) {
        return run.source == source &&
               (run.archive.isEmpty() ? run.target == target : run.archive == archive);
    });
    if (it == m_runs.crend())
        return std::nullopt;
    return *it;
}

std::optional<LastRun> LastRuns::latest() const
{
    if (m_runs.isEmpty())
        return std::nullopt;
    // record() only appends and readLogs sorts, so this is the newest run as long as runs are
    // recorded in time order.
    return m_runs.last();
}

} // namespace Journal
