// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "journal/LogLineReader.h"
#include "journal/Rows.h"

namespace Journal {

// The history row a log line stands for: a backup done, a job error or a file
// error, its time without the kind marker and its other fields as written.
HistoryRow HistoryRowOf(const LogRow &line);

// The history rows of a log file, so a restart shows the day's history again.
// A missing file gives none; a file that cannot be read raises Core::Failure.
QList<HistoryRow> ReadHistoryBack(const QString &logFile);

} // namespace Journal
