// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/NextPlanned.h"

#include <QTime>

#include "schedule/ClockTick.h"
#include "schedule/ScheduleLine.h"

namespace Schedule {

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// The minutes at which a line may be due: its hour and minute on each of the next eight days, or
// the next multiple of its interval.
QList<QDateTime> candidates(const ScheduleLine &line, const QDateTime &after)
{
    bool minuteValid = false;
    bool hourValid = false;
    const int minute = line.minute.toInt(&minuteValid, 10);
    const int hour = line.hour.toInt(&hourValid, 10);
    if (!minuteValid || !hourValid)
        return {};
    QList<QDateTime> found;
    QString flags;
    for (const QString &flag : line.days)
        flags += flag;
    if (flags != QLatin1String("0000000")) {
        const QTime time(hour, minute);
        if (!time.isValid())
            return {};
        for (int day = 0; day <= 7; ++day)
            found.append(QDateTime(after.date().addDays(day), time));
        return found;
    }
    const int interval = minute + 60 * hour;
    if (interval <= 0)
        return {};
    const int sinceMidnight = after.time().hour() * 60 + after.time().minute();
    const int next = (sinceMidnight / interval + 1) * interval;
    // Past midnight the count starts again: the next day's first minute is always due.
    if (next >= kMinutesPerDay)
        found.append(QDateTime(after.date().addDays(1), QTime(0, 0)));
    else
        found.append(QDateTime(after.date(), QTime(next / 60, next % 60)));
    return found;
}

} // namespace

std::optional<QDateTime> nextPlannedTime(const LoadedLines &lines, const QDateTime &after)
{
    std::optional<QDateTime> first;
    for (const LoadedLine &loaded : lines) {
        if (loaded.isEmpty())
            continue;
        const ScheduleLine &line = loaded.line;
        if (!line.planned)
            continue;
        for (const QDateTime &candidate : candidates(line, after)) {
            if (candidate <= after || (first && candidate >= *first))
                continue;
            // The clock's own rules decide: "05" as a minute never matches, a day not chosen is skipped.
            if (!dueLines({loaded}, candidate).due.isEmpty()) {
                first = candidate;
                break;
            }
        }
    }
    return first;
}

} // namespace Schedule
