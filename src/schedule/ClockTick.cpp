// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ClockTick.h"

#include <algorithm>

#include <QTime>
#include <QTimer>

#include "alerts/ErrorAlerts.h"
#include "core/Failure.h"
#include "journal/FileRecords.h"
#include "journal/LogFile.h"
#include "journal/LogLines.h"
#include "journal/Rows.h"
#include "platform/DriveDesignation.h"
#include "platform/MountTable.h"
#include "schedule/BackupRequest.h"
#include "schedule/ClockMessages.h"
#include "schedule/ScheduleLine.h"

namespace Schedule {

namespace {

constexpr qint64 kMinuteMs = 60000;

bool mountedVolume(const QString &folder)
{
    const QList<Platform::MountEntry> mounts = Platform::readMountTable();
    return std::any_of(mounts.begin(), mounts.end(),
                       [&folder](const Platform::MountEntry &mount) { return mount.mountPoint == folder; });
}

QDateTime minuteOf(const QDateTime &moment)
{
    const QTime time = moment.time();
    return QDateTime(moment.date(), QTime(time.hour(), time.minute()));
}

bool dueAt(const ScheduleLine &line, qint64 minute, qint64 hour, const QDateTime &moment)
{
    const QTime now = moment.time();
    QString flags;
    for (const QString &flag : line.days)
        flags += flag;
    if (flags != QLatin1String("0000000")) {
        const QString when = QString::number(now.minute()) + QLatin1Char('|') + QString::number(now.hour());
        const int day = moment.date().dayOfWeek(); // 1 for Monday
        return line.minute + QLatin1Char('|') + line.hour == when &&
               line.days[static_cast<std::size_t>(day - 1)] == QLatin1String("1");
    }
    const qint64 interval = minute + 60 * hour;
    const qint64 sinceMidnight = now.minute() + 60 * now.hour();
    return interval > 0 && sinceMidnight % interval == 0;
}

} // namespace

ClockScan dueLines(const LoadedLines &lines, const QDateTime &moment)
{
    ClockScan scan;
    for (int number = 0; number < lines.size(); ++number) {
        if (lines.at(number).isEmpty())
            continue;
        const ScheduleLine &line = lines.at(number).line;
        if (!line.planned)
            continue;
        bool minuteValid = false;
        bool hourValid = false;
        const qint64 minute = line.minute.toInt(&minuteValid, 10);
        const qint64 hour = line.hour.toInt(&hourValid, 10);
        if (!minuteValid || !hourValid) {
            scan.badLine = number;
            break;
        }
        if (dueAt(line, minute, hour, moment))
            scan.due.append(number);
    }
    return scan;
}

ClockTick::ClockTick(QTimer &Timer1, ClockLinks links, Clock now)
    : m_timer(Timer1)
    , m_links(std::move(links))
    , m_now(std::move(now))
{
    if (!m_links.mounted)
        m_links.mounted = &mountedVolume;
    m_timer.setTimerType(Qt::PreciseTimer);
}

void ClockTick::start()
{
    armForNextMinute(m_now());
    m_timer.start();
}

void ClockTick::armForNextMinute(const QDateTime &now)
{
    // Each tick aims at the next whole minute of the wall clock, so the
    // ticks keep to the minutes however long the last one took.
    const qint64 intoMinute = now.time().second() * 1000LL + now.time().msec();
    m_timer.setInterval(static_cast<int>(kMinuteMs - intoMinute));
}

void ClockTick::Timer1Timer()
{
    const QDateTime now = m_now();
    armForNextMinute(now);
    const QDateTime minute = minuteOf(now);
    const Core::Options options = m_links.options();
    if (minute == m_lastMinute || !options.clock)
        return;
    m_lastMinute = minute;

    m_links.RefreshSchedule();
    const LoadedLines lines = m_links.lines();
    const ClockScan scan = dueLines(lines, now);
    for (const int number : scan.due) {
        const ScheduleLine &planned = lines.at(number).line;
        if (deviceAbsent(planned, now, options.logFile))
            continue;
        const BackupRequest request = BackupRequest::ofLine(planned, Platform::driveFolder(planned.target));
        // One waiting request per line: a backup longer than its interval does not pile up.
        if (!m_links.queued(request))
            m_links.enqueue(request);
    }
    if (scan.badLine)
        reportBadLine(lines.at(*scan.badLine).text, *scan.badLine);
}

bool ClockTick::deviceAbsent(const ScheduleLine &line, const QDateTime &now, bool logging)
{
    const QString folder = Platform::driveFolder(line.target);
    // A typed folder is left to the job's own checks; only a device entry can be unplugged.
    if (folder == line.target || m_links.mounted(folder))
        return false;
    reportMissed(line, folder, now, logging);
    return true;
}

void ClockTick::reportMissed(const ScheduleLine &line, const QString &folder, const QDateTime &now,
                             bool logging)
{
    // The row and the log line first: an alert may show a window or wait for a mail server.
    if (m_links.rows)
        m_links.rows->addHistoryRow(Journal::HistoryRows::targetMissing(now.time(), line.source, folder));
    if (logging)
        Journal::WriteLogLine(Journal::LogLines::targetMissing(now.time(), line.source, folder), now);
    if (m_links.alerts)
        m_links.alerts->RaiseErrorAlerts(m_links.messages.text(ClockMessages::Missed)
                                             .arg(now.time().toString(QStringLiteral("HH:mm")), folder));
    if (m_links.missed)
        m_links.missed(line.source, folder, now);
}

void ClockTick::reportBadLine(const QString &text, int number)
{
    // Reported once, and not while a backup runs: the failure handler stops the job under way.
    if (m_badReported.contains(text) || !m_links.jobIdle())
        return;
    m_badReported.insert(text);
    throw Core::Failure(
        QStringLiteral("La ligne ") + lineNumberText(number) +
        QStringLiteral(" de la programmation n'a pas une heure ou des minutes en chiffres : ") + text);
}

} // namespace Schedule
