// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/Rows.h"

#include "core/DateText.h"
#include "journal/LogLines.h"

namespace Journal::HistoryRows {

HistoryRow backupDone(const QTime &time, const QString &source, const QString &archivePath,
                      const QString &filter, bool subfolders, int hiddenSkipped)
{
    // Columns hold the plain texts, with no field escaping, because a list row has no separators.
    // The sixth column is added only when hiddenSkipped > 0, as in the log line.
    HistoryRow row{HistoryImage::BackupDone,
                   {Core::TimeText(time), source, archivePath, filter, LogLines::subfolderWord(subfolders)}};
    if (hiddenSkipped > 0)
        row.columns.append(LogLines::hiddenSkippedText(hiddenSkipped));
    return row;
}

HistoryRow backupStopped(const QTime &time, const QString &source, const QString &archivePath,
                         const QString &filter, bool subfolders)
{
    // It is built without a hidden count, so a stopped row always has five columns. Only its image
    // differs from a finished backup's row.
    HistoryRow row = backupDone(time, source, archivePath, filter, subfolders);
    row.image = HistoryImage::BackupStopped;
    return row;
}

HistoryRow targetMissing(const QTime &time, const QString &source, const QString &target)
{
    // The message joins the target in the third column, as the log line does, with one space where
    // the log writes two.
    return {HistoryImage::JobError,
            {Core::TimeText(time), source, QStringLiteral("Cible non présente ") + target}};
}

HistoryRow sourceMissing(const QTime &time, const QString &source, const QString &target)
{
    return {HistoryImage::JobError,
            {Core::TimeText(time), QStringLiteral("Source non présente ") + source, target}};
}

HistoryRow networkHostNotConnected(const QTime &time, const QString &source, const QString &target)
{
    // The message and target are joined with no space between them, unlike the log line's two
    // spaces.
    return {HistoryImage::JobError,
            {Core::TimeText(time), source, QStringLiteral("Ordinateur Réseau non connecté...") + target}};
}

HistoryRow error(const QTime &time, const QString &message, bool withUpdateHint)
{
    // Four columns: time, the message under Source, the hint or an empty text, and an empty
    // Filtre. A list with more columns shows the rest empty.
    return {HistoryImage::JobError,
            {Core::TimeText(time), message,
             withUpdateHint ? QStringLiteral("Décoché l'option Mise à jour fichiers") : QString(),
             QString()}};
}

HistoryRow retryQueued(const QTime &time, const QString &source, const QString &target, const QString &filter)
{
    // The filter lands in the fourth column, Filtre, and the source goes into the second column
    // after the retry text.
    return {HistoryImage::JobError,
            {Core::TimeText(time), QStringLiteral("Nouvelle tentative sur de ") + source, target, filter}};
}

HistoryRow fileError(const QTime &time, const QString &name, const QString &message)
{
    // The " : " after the message matches the text of the log's fileError line.
    return {HistoryImage::FileError, {Core::TimeText(time), name, message + QStringLiteral(" : ")}};
}

} // namespace Journal::HistoryRows
