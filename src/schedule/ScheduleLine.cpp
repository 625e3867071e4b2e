// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleLine.h"

#include "core/Fields.h"

namespace Schedule {

namespace {

// Every field is followed by this character, the last one included, so a line of thirteen fields
// ends in "|".
constexpr QChar kTerminator = QLatin1Char('|');
const QString kPlannedMark = QStringLiteral("horloge");

} // namespace

ScheduleLine ScheduleLine::fromText(const QString &line)
{
    // Fields are counted from 1 here: minute is field 1, hour field 2, the seven days fields 3 to
    // 9, subfolders field 13 and the planning mark field 14.
    const auto field = [&line](int k) { return Core::FieldAt(line, kTerminator, k); };
    ScheduleLine parsed;
    parsed.minute = field(1);
    parsed.hour = field(2);
    for (int day = 0; day < 7; ++day)
        parsed.days[day] = field(3 + day);
    parsed.source = field(10);
    parsed.filter = field(11);
    parsed.target = field(12);
    parsed.subfolders = field(13);
    // Only the exact mark counts as planned; any other fourteenth field reads as unplanned, and a
    // line rebuilt by toText drops it.
    parsed.planned = field(14) == kPlannedMark;
    return parsed;
}

QString ScheduleLine::toText() const
{
    QString text;
    const auto add = [&text](const QString &value) {
        text += value;
        text += kTerminator;
    };
    add(minute);
    add(hour);
    for (const QString &day : days)
        add(day);
    add(source);
    add(filter);
    add(target);
    add(subfolders);
    // An unplanned line is written with thirteen fields only, so fromText reads it back as
    // unplanned.
    if (planned)
        add(kPlannedMark);
    return text;
}

LoadedLines parsedLines(const QStringList &texts)
{
    LoadedLines lines;
    lines.reserve(texts.size());
    for (const QString &text : texts)
        lines.append({text, text.isEmpty() ? ScheduleLine() : ScheduleLine::fromText(text)});
    return lines;
}

QString lineNumberText(int lineNumber)
{
    return QString::number(lineNumber).rightJustified(3, QLatin1Char('0'));
}

} // namespace Schedule
