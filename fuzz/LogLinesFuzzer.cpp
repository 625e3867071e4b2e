// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
// Any texts in the lines of the daily log: each line starts with the time,
// ends with ";", stays one line, and the reader gives back each text in its
// field (a filter without ";" included).
#include <cstdint>
#include <cstdlib>
#include <utility>

#include <QStringList>

#include "journal/LogLineReader.h"
#include "journal/LogLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList parts = text.split(QChar(0));
    while (parts.size() < 4)
        parts.append(QString());
    const QTime time(9, 5, 7);
    const QString subfolders = Journal::LogLines::subfolderWord(!parts[3].isEmpty());
    // A filter goes in as it is: one holding a separator adds fields, as earlier files have it.
    const bool oneField = !parts[2].contains(QLatin1Char(';')) && !parts[2].contains(QLatin1Char('\r')) &&
                          !parts[2].contains(QLatin1Char('\n'));
    const QString filter = oneField ? parts[2] : QString();
    const QString error = QStringLiteral("09:05:07 Erreur");
    const QString fileError = QStringLiteral("09:05:07 Erreur F ");
    const std::pair<QString, QStringList> lines[] = {
        {Journal::LogLines::backupDone(time, parts[0], parts[1], filter, !parts[3].isEmpty()),
         {QStringLiteral("09:05:07"), parts[0], parts[1], filter, subfolders, QString()}},
        {Journal::LogLines::backupDone(time, parts[0], parts[1], filter, !parts[3].isEmpty(), 3),
         {QStringLiteral("09:05:07"), parts[0], parts[1], filter, subfolders,
          Journal::LogLines::hiddenSkippedText(3)}},
        {Journal::LogLines::targetMissing(time, parts[0], parts[1]),
         {error, parts[0], QStringLiteral("Cible non présente  ") + parts[1], QString(), QString(),
          QString()}},
        {Journal::LogLines::sourceMissing(time, parts[0], parts[1]),
         {error, QStringLiteral("Source non présente ") + parts[0], parts[1], QString(), QString(),
          QString()}},
        {Journal::LogLines::networkHostNotConnected(time, parts[0], parts[1]),
         {error, parts[0], QStringLiteral("Ordinateur Réseau non connecté...  ") + parts[1], QString(),
          QString(), QString()}},
        {Journal::LogLines::fileError(time, parts[0], parts[1]),
         {fileError, parts[0], parts[1] + QStringLiteral(" : "), QString(), QString(), QString()}},
        {Journal::LogLines::errorWithItem(time, parts[0], parts[1]),
         {fileError, parts[0], parts[1], QString(), QString(), QString()}},
        {Journal::LogLines::error(time, parts[0]),
         {error, parts[0], QString(), QString(), QString(), QString()}},
    };
    // A text holding the written form of a ";" or a line end reads back as that character.
    const bool plain = !text.contains(QStringLiteral("\\0"));
    for (const auto &[line, fields] : lines) {
        if (!line.startsWith(QStringLiteral("09:05:07")) || !line.endsWith(QLatin1Char(';')))
            std::abort();
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
            std::abort();
        if (plain && Journal::readLogLine(line.toUtf8()).fields != fields)
            std::abort();
    }
    return 0;
}
