// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/ShownRows.h"

#include <QRegularExpression>

#include "journal/Rows.h"

namespace Journal {

namespace {

// Decodes the message's French bytes as UTF-8. Rows are recorded in this text, so every recorded
// field is compared against it.
QString french(const Core::Message &message)
{
    return QString::fromUtf8(message.french);
}

// What a message's French text starts with, before its "%1".
QString stem(const Core::Message &message)
{
    const QString text = french(message);
    const qsizetype hole = text.indexOf(QStringLiteral("%1"));
    // For example, "Cible non présente %1" gives "Cible non présente". A message without "%1"
    // comes back whole and untrimmed.
    return hole < 0 ? text : text.left(hole).trimmed();
}

// The column of a backup's subfolders word, in the history and in a log line alike.
constexpr qsizetype kSubfoldersColumn = 4;

// Tries the matches in a fixed order: the yes/no word in the subfolders column, then whole-text
// messages, then messages that lead a field, then a log line's time and kind. The first match
// wins. A field matching none comes back unchanged, so paths and the system's reasons pass through
// as written.
QString shownField(const QString &recorded, qsizetype column, const Core::MessageLabels &texts)
{
    using namespace RowMessages;
    // "oui" or "non" is translated only in this column, so the same word in any other field, such
    // as a folder name, stays as recorded.
    if (column == kSubfoldersColumn) {
        for (const Core::Message &word : {Yes, No}) {
            if (recorded == french(word))
                return texts.text(word);
        }
    }
    for (const Core::Message &whole : {Stopped, UpdateHint}) {
        if (recorded == french(whole))
            return texts.text(whole);
    }
    for (const Core::Message &lead : {TargetMissing, SourceMissing, HostNotConnected, Retry, HiddenSkipped}) {
        const QString start = stem(lead);
        // For example, "Cible non présente D:\Docs" matches the stem "Cible non présente". The
        // rest, " D:\Docs", is trimmed to "D:\Docs" and given as %1 to the translated message.
        if (recorded.startsWith(start))
            return texts.text(lead).arg(recorded.mid(start.size()).trimmed());
    }
    // A log line's first field: the time, then its kind.
    static const QRegularExpression timeAndKind(QStringLiteral("^(\\d\\d:\\d\\d:\\d\\d )(.+?)\\s*$"));
    // For example, "08:00:00 Erreur F  " captures "08:00:00 " with its space and "Erreur F". The
    // lazy ".+?" lets "\s*$" drop trailing spaces, so the time and its space are kept in front of
    // the translated kind.
    if (const QRegularExpressionMatch found = timeAndKind.match(recorded); found.hasMatch()) {
        for (const Core::Message &kind : {FileError, Error, Stop}) {
            if (found.captured(2) == french(kind))
                return found.captured(1) + texts.text(kind);
        }
    }
    return recorded;
}

} // namespace

QStringList historyMarks(const Core::MessageLabels &texts)
{
    using namespace RowMessages;
    // Sized FileError + 1 so the list is indexed by image number; any index given no mark stays an
    // empty string.
    QStringList marks(HistoryImage::FileError + 1);
    marks[HistoryImage::BackupDone] = texts.text(MarkDone);
    marks[HistoryImage::BackupStopped] = texts.text(MarkStopped);
    marks[HistoryImage::JobError] = texts.text(MarkFailed);
    marks[HistoryImage::FileError] = texts.text(MarkFileFailed);
    return marks;
}

QStringList copiedFileMarks(const Core::MessageLabels &texts)
{
    using namespace RowMessages;
    // Indexed by image number like historyMarks; an index given no mark stays empty.
    QStringList marks(CopiedFileImage::Added + 1);
    marks[CopiedFileImage::Failed] = texts.text(MarkFileFailed);
    marks[CopiedFileImage::Added] = texts.text(MarkCopied);
    return marks;
}

QStringList shownFields(const QStringList &recorded, const Core::MessageLabels &texts)
{
    QStringList shown;
    shown.reserve(recorded.size());
    for (qsizetype column = 0; column < recorded.size(); ++column) {
        const QString &field = recorded.at(column);
        const QString translated = shownField(field, column, texts);
        // In French the row reads exactly as it was written.
        shown.append(translated == shownField(field, column, Core::MessageLabels()) ? field : translated);
    }
    return shown;
}

QString shownMoment(const QDate &day, const QString &time, const Core::MessageLabels &texts)
{
    // Without a valid day or a time, only the time comes back, possibly empty, and no date format
    // is read.
    if (!day.isValid() || time.isEmpty())
        return time;
    return day.toString(texts.text(RowMessages::DateFormat)) + QLatin1Char(' ') + time;
}

} // namespace Journal
