// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/LogLineReader.h"

#include "core/Fields.h"
#include "core/TextFile.h"
#include "journal/LogLines.h"

namespace Journal {

int logRowImage(const QString &firstField)
{
    if (firstField.contains(QStringLiteral("Erreur F")))
        return LogImage::FileError;
    if (firstField.contains(QStringLiteral("Erreur")))
        return LogImage::Error;
    if (firstField.contains(QStringLiteral(" Arrêt")))
        return LogImage::Stopped;
    return LogImage::Backup;
}

LogRow readLogLine(QByteArrayView line)
{
    // A line without a final ";" still has its text after the last one as a field.
    const QString text =
        Core::TextFile::decodeLine(QByteArray::fromRawData(line.data(), line.size())) + QLatin1Char(';');
    LogRow row;
    row.fields.reserve(LogRow::kFields);
    for (int k = 1; k <= LogRow::kFields; ++k)
        row.fields.append(LogLines::textOf(Core::FieldAt(text, QLatin1Char(';'), k)));
    row.image = logRowImage(row.fields.first());
    return row;
}

} // namespace Journal
