// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/HistoryReadBack.h"

#include <QFile>
#include <QTime>

#include "core/TextFile.h"
#include "journal/LogFileReader.h"
#include "platform/DataFolder.h"

namespace Journal {

namespace {

const QString kClearedFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString clearedFile()
{
    return Platform::DataFolder() + QStringLiteral("/historique-vide.txt");
}

QString timeOf(const LogRow &line)
{
    return line.fields.first().left(8);
}

// The first of the two lines of a failure: "Erreur F" with the message and the item, followed by
// the "Erreur" line of the same moment with the message alone. A file error ends with " : ".
bool failureWithItem(const LogRow &line, const LogRow &next)
{
    return line.image == LogImage::FileError && !line.fields.at(2).endsWith(QStringLiteral(" : ")) &&
           next.image == LogImage::Error && timeOf(next) == timeOf(line) && next.fields.at(2).isEmpty() &&
           next.fields.at(3).isEmpty() && next.fields.at(4).isEmpty();
}

} // namespace

HistoryRow historyRowOf(const LogRow &line)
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
    // An archive that could not be updated was shown with its advice.
    const HistoryRow advised =
        HistoryRows::error(QTime(0, 0), QStringLiteral("Modification et analyse impossible"), true);
    if (line.image == LogImage::Error && row.columns.at(1) == advised.columns.at(1) &&
        row.columns.at(2).isEmpty())
        row.columns[2] = advised.columns.at(2);
    return row;
}

QList<HistoryRow> readHistoryBack(const QString &logFile, const QDate &day, const QDateTime &clearedAt)
{
    if (!QFile::exists(logFile))
        return {};
    const QList<LogRow> lines = LogFileReader(logFile).rest();
    QList<HistoryRow> rows;
    bool cleared = day.isValid() && clearedAt.isValid() && day <= clearedAt.date();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LogRow &line = lines.at(i);
        // Lines are appended in time order: a line whose time cannot be read goes with the one before.
        if (cleared && day == clearedAt.date()) {
            const QTime time = QTime::fromString(timeOf(line), QStringLiteral("HH:mm:ss"));
            if (time.isValid())
                cleared = time <= clearedAt.time();
        }
        if (cleared)
            continue;
        if (i + 1 < lines.size() && failureWithItem(line, lines.at(i + 1)))
            continue;
        rows.append(historyRowOf(line));
    }
    return rows;
}

void rememberHistoryCleared(const QDateTime &moment)
{
    Platform::ensureDataFolder();
    Core::TextFile::writeLines(clearedFile(), {moment.toString(kClearedFormat)});
}

QDateTime historyClearedAt()
{
    if (!QFile::exists(clearedFile()))
        return {};
    return QDateTime::fromString(Core::TextFile::readLines(clearedFile()).value(0), kClearedFormat);
}

} // namespace Journal
