// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace Journal {

// The log file of a day: DataFolder/yyyymmdd.log.
QString logFilePath(const QDate &day);

// Appends one line to the log file of the day of `now`, creating the file when
// missing. The callers test the log switch. A failure is raised.
void WriteLogLine(const QString &line, const QDateTime &now);
void WriteLogLine(const QString &line);

} // namespace Journal
