// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BackupStatus.h"

#include "journal/ShownRows.h"
#include "platform/DriveDesignation.h"
#include "schedule/BackupRequest.h"
#include "ui/StatusMessages.h"

namespace Ui {

BackupStatus::BackupStatus(Core::MessageLabels texts)
    : m_texts(std::move(texts))
{
}

void BackupStatus::readLogs(const QString &folder)
{
    m_runs.readLogs(folder);
}

void BackupStatus::record(const Journal::LastRun &run)
{
    m_runs.record(run);
    // Only a failure raises the flag; later successes leave it set until seen() is called.
    if (run.result == Journal::RunResult::Failed)
        m_failedUnseen = true;
}

void BackupStatus::jobEnded(const Backup::JobEnd &end, const QDateTime &now)
{
    // The run starts out as Done with no archive; each outcome below adjusts it.
    Journal::LastRun run{now, Journal::RunResult::Done, end.request.source, end.request.target, {}};
    switch (end.outcome) {
    case Backup::JobOutcome::Refused:
        // A refused job ran nothing, so no run is recorded.
        return;
    case Backup::JobOutcome::Done:
        run.archive = end.request.namedArchivePath();
        break;
    case Backup::JobOutcome::Stopped:
        run.result = Journal::RunResult::Stopped;
        run.archive = end.request.namedArchivePath();
        break;
    // A failed run keeps no archive; done and stopped runs name the archive they wrote.
    case Backup::JobOutcome::Failed:
        run.result = Journal::RunResult::Failed;
        break;
    }
    record(run);
}

void BackupStatus::plannedMissed(const QString &source, const QString &folder, const QDateTime &now)
{
    // A missed planned time counts as a failure with no archive, so it also raises the tray flag.
    record({now, Journal::RunResult::Failed, source, folder, {}});
}

QString BackupStatus::moment(const QDateTime &when) const
{
    // The date format comes from the message texts, while the time is always 24-hour "HH:mm", e.g.
    // "17/12/2026 10:03".
    return when.date().toString(m_texts.text(Journal::RowMessages::DateFormat)) + QLatin1Char(' ') +
           when.time().toString(QStringLiteral("HH:mm"));
}

QString BackupStatus::runText(const Journal::LastRun &run) const
{
    using namespace Journal::RowMessages;
    // Any result other than Done or Stopped is shown with the failure mark.
    const Core::Message &result = run.result == Journal::RunResult::Done      ? MarkDone
                                  : run.result == Journal::RunResult::Stopped ? MarkStopped
                                                                              : MarkFailed;
    return moment(run.when) + QLatin1Char(' ') + m_texts.text(result);
}

QString BackupStatus::lineText(const Schedule::ScheduleLine &line) const
{
    // The line's target is resolved through its drive folder, so the lookup matches on the source,
    // target and archive path of the request the line would make.
    const Schedule::BackupRequest request =
        Schedule::BackupRequest::ofLine(line, Platform::driveFolder(line.target));
    const std::optional<Journal::LastRun> run =
        m_runs.of(request.source, request.target, request.namedArchivePath());
    return run ? runText(*run) : QString();
}

QString BackupStatus::trayHint(const std::optional<QDateTime> &next) const
{
    // The hint always starts with the program name; the failure line is added only while the flag
    // is set.
    QStringList lines{QStringLiteral("Kestrivane")};
    if (m_failedUnseen)
        lines.append(m_texts.text(StatusMessages::FailedSinceSeen));
    const std::optional<Journal::LastRun> last = m_runs.latest();
    lines.append(last ? m_texts.text(StatusMessages::LastBackup).arg(runText(*last), last->source)
                      : m_texts.text(StatusMessages::NoBackupYet));
    lines.append(next ? m_texts.text(StatusMessages::NextPlanned).arg(moment(*next))
                      : m_texts.text(StatusMessages::NothingPlanned));
    return lines.join(QLatin1Char('\n'));
}

} // namespace Ui
