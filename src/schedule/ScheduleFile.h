// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "schedule/ScheduleLine.h"

// The file of backup lines, cron-qv.dat in the data folder. Each operation
// opens, writes and closes the file; any failure raises Core::Failure.
namespace Schedule {

QString scheduleFilePath();

// No line written here comes near it; a longer one is damage, and would cost
// seconds and gigabytes at every load.
constexpr qsizetype kMaxLineBytes = 64 * 1024;

struct ScheduleFileLines
{
    QStringList lines;  // every line, an empty one in place of each line too long
    QList<int> tooLong; // numbers of the lines too long, from 0
};

// Reads every line; the file itself is left as it is.
ScheduleFileLines readScheduleFile(const QString &path);

// The report of a line readScheduleFile skipped.
QString tooLongLineMessage(const QString &path, int number);

// Creates the file, or empties an existing one, with one empty line.
void CreateScheduleFile(const QString &path);

// Creates or empties the file and writes the text as its only line.
void WriteFirstLine(const QString &path, const QString &text);

// Appends the text as a new last line of an existing file.
void AppendLine(const QString &path, const QString &text);

// Appends the line made of the thirteen values.
void AppendScheduleLine(const QString &path, const ScheduleLine &line);

// Replaces the whole file with the lines; the old file stays as it was
// unless the new one was written completely.
void writeScheduleFile(const QString &path, const QStringList &lines);

} // namespace Schedule
