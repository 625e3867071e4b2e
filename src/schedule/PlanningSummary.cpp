// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/PlanningSummary.h"

namespace Schedule {

QString planningSummary(const PlanningWords &words, int hour, int minute, const std::array<bool, 7> &days)
{
    QString dayWords;
    for (std::size_t day = 0; day < days.size(); ++day) {
        // Index 0 is the first day, matching words.days[0]; each chosen day adds ", " and its
        // caption, so no day leaves dayWords empty.
        if (days[day])
            dayWords += QStringLiteral(", ") + words.days[day];
    }
    // Label33 is used for an interval with no day checked, Label34 when at least one day is.
    const QString when = dayWords.isEmpty() ? words.Label33 : words.Label34;
    QString hours;
    QString rest;
    // Hour 12 and minute 30 give "12 Heures " then "et 30 Minutes"; hour 3 and minute 0 give only
    // "3 Heures "; hour 0 and minute 15 give "15 Minutes ".
    if (hour == 0) {
        rest = QString::number(minute) + QLatin1Char(' ') + words.Label1 + QLatin1Char(' ');
    } else {
        hours = QString::number(hour) + QLatin1Char(' ') + words.Label2 + QLatin1Char(' ');
        if (minute != 0)
            rest =
                words.Label32 + QLatin1Char(' ') + QString::number(minute) + QLatin1Char(' ') + words.Label1;
    }
    return words.Label42 + QLatin1Char(' ') + when + QLatin1Char(' ') + hours + rest + dayWords;
}

} // namespace Schedule
