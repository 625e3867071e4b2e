// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/LogFile.h"

#include "core/DateText.h"
#include "core/TextFile.h"
#include "platform/DataFolder.h"

namespace Journal {

// The path joins the data folder, the day's date stamp and ".log", so all lines of one calendar
// day share one file.
QString logFilePath(const QDate &day)
{
    return Platform::DataFolder() + QLatin1Char('/') + Core::DateStamp(day) + QStringLiteral(".log");
}

void WriteLogLine(const QString &line, const QDateTime &now)
{
    Core::TextFile::appendLine(logFilePath(now.date()), line);
}

void WriteLogLine(const QString &line)
{
    // The clock is read at the call, so a line written just after midnight goes to the next day's
    // file.
    WriteLogLine(line, QDateTime::currentDateTime());
}

} // namespace Journal
