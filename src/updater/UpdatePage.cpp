// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "updater/UpdatePage.h"

namespace Updater {

QStringList LoadMemoFromMemoryStream(const QByteArray &bytes)
{
    // The single line "0" is what FetchUpdatePage takes for an empty answer, and it means the
    // result is never an empty list.
    if (bytes.isEmpty())
        return {QStringLiteral("0")};
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
            ++end;
        lines.append(QString::fromUtf8(bytes.mid(start, end - start)));
        // A CR followed by LF counts as one line end: "a\r\nb\n" gives "a" and "b", while "a\r\r"
        // gives "a" and an empty line.
        if (end + 1 < bytes.size() && bytes.at(end) == '\r' && bytes.at(end + 1) == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

std::optional<QDate> readReleaseDate(const QString &line, const QLocale &locale)
{
    const QString text = line.trimmed();
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid())
        return date;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    date = locale.toDate(text, format);
    if (!date.isValid())
        return std::nullopt;
    // A two-digit year reads as 19yy; releases are all of this century.
    if (!format.contains(QStringLiteral("yyyy")) && date.year() < 2000)
        date = date.addYears(100);
    return date;
}

} // namespace Updater
