// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/LogLines.h"

#include <array>
#include <utility>

#include "core/DateText.h"
#include "journal/ShownRows.h"

namespace Journal::LogLines {

namespace {

const QString kError = QStringLiteral(" Erreur;");
const QString kFileError = QStringLiteral(" Erreur F ;");
const QString kStopped = QStringLiteral(" Arrêt");

// Characters that would end a field or the line, and how a field writes them.
const std::array<std::pair<QChar, QLatin1String>, 3> kEscapes = {{
    {QLatin1Char(';'), QLatin1String("\\073")},
    {QLatin1Char('\r'), QLatin1String("\\015")},
    {QLatin1Char('\n'), QLatin1String("\\012")},
}};

QString backupFields(const QString &source, const QString &archivePath, const QString &filter,
                     bool subfolders)
{
    return QLatin1Char(';') + FieldOf(source) + QLatin1Char(';') + FieldOf(archivePath) + QLatin1Char(';') +
           filter + QLatin1Char(';') + SubfolderWord(subfolders) + QLatin1Char(';');
}

} // namespace

QString FieldOf(const QString &text)
{
    QString field = text;
    for (const auto &[character, escaped] : kEscapes)
        field.replace(character, escaped);
    return field;
}

QString TextOf(const QString &field)
{
    if (!field.contains(QLatin1Char('\\')))
        return field;
    QString text = field;
    for (const auto &[character, escaped] : kEscapes)
        text.replace(escaped, QString(character));
    return text;
}

QString SubfolderWord(bool subfolders)
{
    return subfolders ? QStringLiteral("oui") : QStringLiteral("non");
}

QString HiddenSkippedText(int count)
{
    return QString::fromUtf8(RowMessages::HiddenSkipped.french).arg(count);
}

QString BackupDone(const QTime &time, const QString &source, const QString &archivePath,
                   const QString &filter, bool subfolders, int hiddenSkipped)
{
    QString line = Core::TimeText(time) + backupFields(source, archivePath, filter, subfolders);
    if (hiddenSkipped > 0)
        line += FieldOf(HiddenSkippedText(hiddenSkipped)) + QLatin1Char(';');
    return line;
}

QString BackupStopped(const QTime &time, const QString &source, const QString &archivePath,
                      const QString &filter, bool subfolders)
{
    return Core::TimeText(time) + kStopped + backupFields(source, archivePath, filter, subfolders);
}

QString TargetMissing(const QTime &time, const QString &source, const QString &target)
{
    return Core::TimeText(time) + kError + FieldOf(source) + QStringLiteral(";Cible non présente  ") +
           FieldOf(target) + QStringLiteral(";;;");
}

QString SourceMissing(const QTime &time, const QString &source, const QString &target)
{
    return Core::TimeText(time) + kError + QStringLiteral("Source non présente ") + FieldOf(source) +
           QLatin1Char(';') + FieldOf(target) + QStringLiteral(";;;");
}

QString NetworkHostNotConnected(const QTime &time, const QString &source, const QString &target)
{
    return Core::TimeText(time) + kError + FieldOf(source) +
           QStringLiteral(";Ordinateur Réseau non connecté...  ") + FieldOf(target) + QStringLiteral(";;;");
}

QString FileError(const QTime &time, const QString &name, const QString &message)
{
    return Core::TimeText(time) + kFileError + FieldOf(name) + QLatin1Char(';') + FieldOf(message) +
           QStringLiteral(" : ;;;");
}

QString ErrorWithItem(const QTime &time, const QString &message, const QString &item, const QString &source,
                      const QString &target)
{
    return Core::TimeText(time) + kFileError + FieldOf(message) + QLatin1Char(';') + FieldOf(item) +
           QLatin1Char(';') + FieldOf(source) + QLatin1Char(';') + FieldOf(target) + QLatin1Char(';');
}

QString Error(const QTime &time, const QString &message)
{
    return Core::TimeText(time) + kError + FieldOf(message) + QStringLiteral(";;;;");
}

} // namespace Journal::LogLines
