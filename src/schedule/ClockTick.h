// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/MessageLabels.h"
#include "core/Options.h"
#include "schedule/ScheduleLine.h"

class QTimer;

namespace Alerts {
class ErrorAlerts;
}
namespace Journal {
class RecordSink;
}

namespace Schedule {

struct BackupRequest;

// What the clock finds in the loaded lines at one moment.
struct ClockScan
{
    QList<int> due; // line numbers, in file order
    // The line whose minute or hour is not a decimal number; the lines after it were not examined.
    std::optional<int> badLine;
};

// The lines due at the moment's minute. Only lines planned on the planning
// page are examined. With a day chosen, minute|hour must equal the moment's
// as text ("5" matches 00:05, "05" never) on a chosen day, Monday first;
// with no day, the line repeats every minute + 60 x hour minutes from midnight.
ClockScan dueLines(const LoadedLines &lines, const QDateTime &moment);

// What the tick reads and where it hands a due line.
struct ClockLinks
{
    Core::OptionsSource options;                              // the clock option and the log switch
    std::function<void()> RefreshSchedule;                    // reloads the lines when the file changed
    std::function<LoadedLines()> lines;                       // the loaded lines, empty ones included
    std::function<bool(const BackupRequest &request)> queued; // the request already waits in the queue
    std::function<void(const BackupRequest &request)> enqueue;
    std::function<bool()> jobIdle;
    // The folder is a mounted volume; by default, one of the mount table.
    std::function<bool(const QString &folder)> mounted;
    // A planned time that comes with the line's device away raises the alerts the user chose, as a
    // failed backup does, and leaves a history row. Either may be missing (nothing is told there).
    Alerts::ErrorAlerts *alerts = nullptr;
    Journal::RecordSink *rows = nullptr;
    Core::MessageLabels messages;
    // Told last, with the line's source and its device's folder.
    std::function<void(const QString &source, const QString &folder, const QDateTime &when)> missed;
};

// The minute tick: at each whole minute, the planned lines due then go to the
// backup queue, where they wait for the runner like any other request. A
// minute the tick missed is not examined later. A line due while its device
// is away is told once for that planned time: alerts, history row, log line.
class ClockTick final
{
public:
    using Clock = std::function<QDateTime()>;

    ClockTick(QTimer &Timer1, ClockLinks links, Clock now = &QDateTime::currentDateTime);

    // Arms the timer for the next whole minute.
    void start();
    void Timer1Timer();

private:
    void armForNextMinute(const QDateTime &now);
    bool deviceAbsent(const ScheduleLine &line, const QDateTime &now, bool logging);
    void reportMissed(const ScheduleLine &line, const QString &folder, const QDateTime &now, bool logging);
    void reportBadLine(const QString &text, int number);

    QTimer &m_timer;
    ClockLinks m_links;
    Clock m_now;
    QDateTime m_lastMinute;      // the minute examined last, so an early tick does not examine it twice
    QSet<QString> m_badReported; // lines whose conversion error was reported
};

} // namespace Schedule
