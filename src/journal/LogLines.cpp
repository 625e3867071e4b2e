// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/LogLines.h"

#include <array>
#include <utility>

#include "core/DateText.h"
#include "journal/ShownRows.h"

namespace Journal::LogLines {

namespace {

// kError and kFileError carry the ";" that closes the first field, so the time and its marker make
// field one. kStopped carries none because backupFields starts with ";".
const QString kError = QStringLiteral(" Erreur;");
const QString kFileError = QStringLiteral(" Erreur F ;");
const QString kStopped = QStringLiteral(" Arrêt");

// Characters that would end a field or the line, and how a field writes them.
const std::array<std::pair<QChar, QLatin1String>, 3> kEscapes = {{
    {QLatin1Char(';'), QLatin1String("\\073")},
    {QLatin1Char('\r'), QLatin1String("\\015")},
    {QLatin1Char('\n'), QLatin1String("\\012")},
}};

// The leading ";" closes the time field. Source and archive path go in escaped, and the filter
// goes in raw, so a line is time;source;archive;filter;oui-or-non; with five fields.
QString backupFields(const QString &source, const QString &archivePath, const QString &filter,
                     bool subfolders)
{
    return QLatin1Char(';') + fieldOf(source) + QLatin1Char(';') + fieldOf(archivePath) + QLatin1Char(';') +
           filter + QLatin1Char(';') + subfolderWord(subfolders) + QLatin1Char(';');
}

} // namespace

QString fieldOf(const QString &text)
{
    QString field = text;
    // None of the escape sequences holds ";", CR or LF, so the order of the replacements cannot
    // change the result.
    for (const auto &[character, escaped] : kEscapes)
        field.replace(character, escaped);
    return field;
}

QString textOf(const QString &field)
{
    // A field without a backslash holds no sequence, so it is returned unchanged without any
    // search.
    if (!field.contains(QLatin1Char('\\')))
        return field;
    QString text = field;
    // For example, the field "a\073b" gives back "a;b".
    for (const auto &[character, escaped] : kEscapes)
        text.replace(escaped, QString(character));
    return text;
}

QString subfolderWord(bool subfolders)
{
    return subfolders ? QStringLiteral("oui") : QStringLiteral("non");
}

QString hiddenSkippedText(int count)
{
    // The French form of the message is used, with %1 filled by the count.
    return QString::fromUtf8(RowMessages::HiddenSkipped.french).arg(count);
}

QString backupDone(const QTime &time, const QString &source, const QString &archivePath,
                   const QString &filter, bool subfolders, int hiddenSkipped)
{
    QString line = Core::TimeText(time) + backupFields(source, archivePath, filter, subfolders);
    // With no hidden files skipped, no sixth field is written, and readLogLine leaves that field
    // empty for such lines.
    if (hiddenSkipped > 0)
        line += fieldOf(hiddenSkippedText(hiddenSkipped)) + QLatin1Char(';');
    return line;
}

QString backupStopped(const QTime &time, const QString &source, const QString &archivePath,
                      const QString &filter, bool subfolders)
{
    return Core::TimeText(time) + kStopped + backupFields(source, archivePath, filter, subfolders);
}

QString targetMissing(const QTime &time, const QString &source, const QString &target)
{
    // The ";;;" after the target closes its field and adds two empty ones. Like every line built
    // here, this one has five fields: the marked time, source, message with target, and two empty
    // fields.
    return Core::TimeText(time) + kError + fieldOf(source) + QStringLiteral(";Cible non présente  ") +
           fieldOf(target) + QStringLiteral(";;;");
}

QString sourceMissing(const QTime &time, const QString &source, const QString &target)
{
    // Here the message goes with the source in field two and the target stands alone in field
    // three, the reverse of targetMissing.
    return Core::TimeText(time) + kError + QStringLiteral("Source non présente ") + fieldOf(source) +
           QLatin1Char(';') + fieldOf(target) + QStringLiteral(";;;");
}

QString networkHostNotConnected(const QTime &time, const QString &source, const QString &target)
{
    return Core::TimeText(time) + kError + fieldOf(source) +
           QStringLiteral(";Ordinateur Réseau non connecté...  ") + fieldOf(target) + QStringLiteral(";;;");
}

QString fileError(const QTime &time, const QString &name, const QString &message)
{
    // The text " : " follows the message inside field three; the two remaining ";" add empty
    // fields four and five.
    return Core::TimeText(time) + kFileError + fieldOf(name) + QLatin1Char(';') + fieldOf(message) +
           QStringLiteral(" : ;;;");
}

QString errorWithItem(const QTime &time, const QString &message, const QString &item, const QString &source,
                      const QString &target)
{
    // The " Erreur F " marker makes logRowImage show this line with the file-error image. When no
    // backup ran, source and target are empty, so fields four and five are empty.
    return Core::TimeText(time) + kFileError + fieldOf(message) + QLatin1Char(';') + fieldOf(item) +
           QLatin1Char(';') + fieldOf(source) + QLatin1Char(';') + fieldOf(target) + QLatin1Char(';');
}

QString error(const QTime &time, const QString &message)
{
    // ";;;;" closes the message field and adds three empty fields, for five in all.
    return Core::TimeText(time) + kError + fieldOf(message) + QStringLiteral(";;;;");
}

} // namespace Journal::LogLines
