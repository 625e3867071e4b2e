// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "backup/JobEnd.h"
#include "core/MessageLabels.h"
#include "journal/LastRuns.h"
#include "schedule/ScheduleLine.h"

namespace Ui {

// What the window tells of the backups at a glance: each line's last run, and
// for the tray the last backup, the next planned one and whether one failed
// since the user last looked.
class BackupStatus final
{
public:
    explicit BackupStatus(Core::MessageLabels texts);

    // The runs the log files of the folder hold, as they were before this start.
    void readLogs(const QString &folder);
    // A job has ended: its run is the line's last one. Refusals ran nothing.
    void jobEnded(const Backup::JobEnd &end, const QDateTime &now);
    // A planned time came with the line's device away.
    void plannedMissed(const QString &source, const QString &folder, const QDateTime &now);
    // The user has opened the window or its history.
    void seen() { m_failedUnseen = false; }
    bool failedUnseen() const { return m_failedUnseen; }

    // "17/12/2026 10:03 Réussie": when the line last ran and how; empty when it never ran.
    QString lineText(const Schedule::ScheduleLine &line) const;
    // The tray's hint while no backup runs. next: the next planned time, if any.
    QString trayHint(const std::optional<QDateTime> &next) const;

private:
    void record(const Journal::LastRun &run);
    QString runText(const Journal::LastRun &run) const;
    QString moment(const QDateTime &when) const;

    Core::MessageLabels m_texts;
    Journal::LastRuns m_runs;
    bool m_failedUnseen = false;
};

} // namespace Ui
