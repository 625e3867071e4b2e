// Any texts in the lines of the daily log: each line starts with the time,
// ends with ";", and its fields read back with FieldAt.
#include <cstdint>
#include <cstdlib>

#include <QStringList>

#include "core/Fields.h"
#include "journal/LogLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList parts = text.split(QChar(0));
    while (parts.size() < 4)
        parts.append(QString());
    const QTime time(9, 5, 7);
    const QStringList lines = {
        Journal::LogLines::BackupDone(time, parts[0], parts[1], parts[2], !parts[3].isEmpty()),
        Journal::LogLines::TargetMissing(time, parts[0], parts[1]),
        Journal::LogLines::SourceMissing(time, parts[0], parts[1]),
        Journal::LogLines::NetworkHostNotConnected(time, parts[0], parts[1]),
        Journal::LogLines::FileError(time, parts[0], parts[1]),
        Journal::LogLines::ErrorWithItem(time, parts[0], parts[1]),
        Journal::LogLines::Error(time, parts[0]),
    };
    for (const QString &line : lines) {
        if (!line.startsWith(QStringLiteral("09:05:07")) || !line.endsWith(QLatin1Char(';')))
            std::abort();
        for (int k = 1; k <= line.count(QLatin1Char(';')) + 1; ++k)
            Core::FieldAt(line, QLatin1Char(';'), k);
    }
    return 0;
}
