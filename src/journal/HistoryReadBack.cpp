// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/HistoryReadBack.h"

#include <QFile>

#include "journal/LogFileReader.h"

namespace Journal {

HistoryRow HistoryRowOf(const LogRow &line)
{
    HistoryRow row;
    switch (line.image) {
    case LogImage::FileError:
        row.image = HistoryImage::FileError;
        break;
    case LogImage::Error:
        row.image = HistoryImage::JobError;
        break;
    case LogImage::Stopped:
        row.image = HistoryImage::BackupStopped;
        break;
    default:
        row.image = HistoryImage::BackupDone;
        break;
    }
    row.columns = line.fields;
    // The sixth column is there only where a backup left hidden files out, as on the rows added live.
    if (row.columns.size() == LogRow::kFields && row.columns.last().isEmpty())
        row.columns.removeLast();
    // "hh:mm:ss Erreur F " and "hh:mm:ss Arrêt" show as their time alone, as the rows added live do.
    QString &time = row.columns.first();
    for (const QString &kind : {QStringLiteral(" Erreur"), QStringLiteral(" Arrêt")}) {
        const qsizetype marker = time.indexOf(kind);
        if (marker >= 0)
            time.truncate(marker);
    }
    return row;
}

QList<HistoryRow> ReadHistoryBack(const QString &logFile)
{
    if (!QFile::exists(logFile))
        return {};
    QList<HistoryRow> rows;
    for (const LogRow &line : LogFileReader(logFile).rest())
        rows.append(HistoryRowOf(line));
    return rows;
}

} // namespace Journal
