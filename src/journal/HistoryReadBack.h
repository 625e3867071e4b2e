// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "journal/LogLineReader.h"
#include "journal/Rows.h"

namespace Journal {

// The history row a log line stands for: a backup done, a job error or a file
// error, its time without the kind marker and its other fields as written.
HistoryRow historyRowOf(const LogRow &line);

// The history rows of a day's log file, so a restart shows the day's history
// again: one row per event, as it was shown before the restart (a failure is
// logged with and without its item, and read back once). Rows up to the
// moment the history was last cleared stay cleared. A missing file gives none;
// a file that cannot be read raises Core::Failure.
QList<HistoryRow> readHistoryBack(const QString &logFile, const QDate &day = {},
                                  const QDateTime &clearedAt = {});

// "Vider l'affichage" of the history: the moment is kept in the data folder, so
// the rows logged until then stay out of the history after a restart too; the
// log files keep them. A file that cannot be written raises Core::Failure.
void rememberHistoryCleared(const QDateTime &moment);
// The moment kept, or an invalid one when the history was never cleared.
QDateTime historyClearedAt();

} // namespace Journal
