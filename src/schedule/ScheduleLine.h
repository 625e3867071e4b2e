// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include <QList>
#include <QString>
#include <QStringList>

namespace Schedule {

// One backup line: thirteen fields, each followed by "|". The texts are kept
// as written, so a line read and written again is unchanged.
struct ScheduleLine
{
    QString minute;
    QString hour;
    std::array<QString, 7> days; // Monday first; "1" when the day is chosen
    QString source;
    QString filter;
    QString target;
    QString subfolders; // "1" when subfolders are included
    // Set when the time fields were chosen on the planning page. It is written
    // as a fourteenth field, which older files never hold, so their default
    // time fields never start a backup by the clock.
    bool planned = false;

    // Missing fields read as empty texts; text after the thirteenth "|" is
    // ignored, but for the planning mark.
    static ScheduleLine fromText(const QString &line);
    QString toText() const;
};

// A line of the file as loaded: its text, written back as it stands, and its fields, parsed once.
// An empty text is an empty line of the file.
struct LoadedLine
{
    QString text;
    ScheduleLine line;

    bool isEmpty() const { return text.isEmpty(); }
};
using LoadedLines = QList<LoadedLine>;

// The lines of the file, in file order, empty ones included.
LoadedLines parsedLines(const QStringList &texts);

// The number shown for a line: at least three digits, zero-filled ("007", "1000").
QString lineNumberText(int lineNumber);

} // namespace Schedule
