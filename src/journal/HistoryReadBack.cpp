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
    default:
        row.image = HistoryImage::BackupDone;
        break;
    }
    row.columns = line.fields;
    // "hh:mm:ss Erreur F " shows as its time alone, as the rows added live do.
    QString &time = row.columns.first();
    const qsizetype marker = time.indexOf(QStringLiteral(" Erreur"));
    if (marker >= 0)
        time.truncate(marker);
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
