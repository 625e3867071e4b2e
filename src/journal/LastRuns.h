// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "journal/LogLineReader.h"

namespace Journal {

enum class RunResult
{
    Done,
    Stopped,
    Failed,
};

// One backup as it ended: when, how, and which (its source, its target folder
// and the archive as its line names it).
struct LastRun
{
    QDateTime when;
    RunResult result = RunResult::Done;
    QString source;
    QString target;
    QString archive; // empty for a run that wrote none

    bool operator==(const LastRun &) const = default;
};

// The runs of the backups, from the log files and from this session's ends,
// so each backup line can tell when it last ran and how, after a restart too.
class LastRuns final
{
public:
    // The runs a day's log line tells of (a backup done or stopped, a folder or
    // computer missing, a failure that names its backup); none for other lines.
    static std::optional<LastRun> runOf(const LogRow &line, const QDate &day);

    // Reads the log files (yyyymmdd.log) of the folder; a file that cannot be read is skipped.
    void readLogs(const QString &folder);
    void record(const LastRun &run);

    // The last run of the backup of that source into that target (archive: as the line names it).
    std::optional<LastRun> of(const QString &source, const QString &target, const QString &archive) const;
    // The last run of all.
    std::optional<LastRun> latest() const;

private:
    QList<LastRun> m_runs; // in time order
};

} // namespace Journal
