// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/LogFileReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Failure.h"
#include "journal/HistoryReadBack.h"
#include "journal/LogLines.h"
#include "support/QtPrinters.h"

using namespace Journal;

namespace {

class LogFileReaderTest : public ::testing::Test
{
protected:
    // Writes content under one fixed log name, truncating whatever an earlier case left there; the
    // file is closed when QFile goes out of scope, before the caller opens it.
    QString write(const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("20240315.log"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Collects the first field of each row; first() needs a non-empty field list.
    static QStringList firstFields(const QList<LogRow> &rows)
    {
        QStringList fields;
        for (const LogRow &row : rows)
            fields << row.fields.first();
        return fields;
    }

    // QTemporaryDir removes the folder and its files when the fixture is destroyed.
    QTemporaryDir dir;
};

} // namespace

TEST_F(LogFileReaderTest, LinesEndAtLineFeedsWhateverComesBefore)
{
    // Each pair maps file bytes to the first field of each line read: CRLF and LF both end a line,
    // a last line without a line end still counts, a blank line gives an empty field, a lone CR
    // inside a line is kept, and a UTF-8 byte-order mark at the start is not part of the first
    // field.
    const QList<std::pair<QByteArray, QStringList>> table = {
        {"", {}},
        {"a;\r\nb;\r\n", {"a", "b"}},
        {"a;\nb;\n", {"a", "b"}},
        {"a;\r\nb;", {"a", "b"}},
        {"\xEF\xBB\xBF"
         "a;\r\n",
         {"a"}},
        {"a;\r\n\r\nb;\r\n", {"a", "", "b"}},
        {"a\rb;\r\n", {"a\rb"}},
        {"a;\r\r\n", {"a"}},
    };
    for (const auto &[content, expected] : table) {
        LogFileReader reader(write(content));
        // rest() reads every line that is left, after which the reader must report atEnd.
        EXPECT_EQ(firstFields(reader.rest()), expected) << content.toStdString();
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST_F(LogFileReaderTest, BatchesHandOutEveryLineOnce)
{
    QByteArray content;
    for (int i = 0; i < 10; ++i)
        content += QByteArray::number(i) + ";\r\n";
    // With 10 lines and batches of 3, each next() call gives at most 3 rows and the loop stops
    // once atEnd turns true.
    LogFileReader reader(write(content));
    QStringList seen;
    while (!reader.atEnd()) {
        const QList<LogRow> batch = reader.next(3);
        EXPECT_LE(batch.size(), 3);
        seen += firstFields(batch);
    }
    EXPECT_EQ(seen, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // A call after the end returns an empty list rather than repeating lines.
    EXPECT_TRUE(reader.next(3).isEmpty());
}

TEST_F(LogFileReaderTest, AFileThatCannotBeReadRaises)
{
    // Both a missing file and a folder make the constructor throw Core::Failure instead of giving
    // an empty reader.
    EXPECT_THROW(LogFileReader(dir.filePath(QStringLiteral("absent.log"))), Core::Failure);
    QDir(dir.path()).mkdir(QStringLiteral("dossier.log"));
    EXPECT_THROW(LogFileReader(dir.filePath(QStringLiteral("dossier.log"))), Core::Failure);
}

TEST_F(LogFileReaderTest, HistoryRowsReadBackFromEachKindOfLine)
{
    // The lines cover each first-field marker (none for a done backup, Erreur, Erreur F and Arrêt)
    // plus a line with no separator at all.
    const QString path = write("10:00:00;/src;/cle/_src.zip;*.*;oui;\r\n"
                               "10:01:00 Erreur;/src;Cible non présente  /cle;;;\r\n"
                               "10:02:00 Erreur F ;src/a.doc;Erreur à l'ouverture : ;;;\r\n"
                               // A failure: logged with its item, then alone; shown once, with its advice.
                               "10:03:00 Erreur F ;Archive illisible (zip);Ajout de : a.doc;;;\r\n"
                               "10:03:00 Erreur;Modification et analyse impossible;;;;\r\n"
                               "10:04:00 Arrêt;/src;/cle/_src.zip;*.*;oui;\r\n"
                               "n'importe quoi\r\n");
    // Read-back drops the marker from the first column and keeps the time, and each row has five
    // columns; a line with no separator keeps its whole text in the first column and takes the
    // done-backup image.
    const QList<HistoryRow> expected = {
        {HistoryImage::BackupDone, {"10:00:00", "/src", "/cle/_src.zip", "*.*", "oui"}},
        {HistoryImage::JobError, {"10:01:00", "/src", "Cible non présente  /cle", "", ""}},
        {HistoryImage::FileError, {"10:02:00", "src/a.doc", "Erreur à l'ouverture : ", "", ""}},
        {HistoryImage::JobError,
         {"10:03:00", "Modification et analyse impossible", "Décoché l'option Mise à jour fichiers", "", ""}},
        // A stopped backup comes back stopped, not done, as it was shown before the restart.
        {HistoryImage::BackupStopped, {"10:04:00", "/src", "/cle/_src.zip", "*.*", "oui"}},
        {HistoryImage::BackupDone, {"n'importe quoi", "", "", "", ""}},
    };
    const QList<HistoryRow> rows = readHistoryBack(path);
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].image, expected[i].image) << i;
        EXPECT_EQ(rows[i].columns, expected[i].columns) << i;
    }
    // A log that does not exist gives an empty list rather than a throw, unlike LogFileReader.
    EXPECT_TRUE(readHistoryBack(dir.filePath(QStringLiteral("20240316.log"))).isEmpty());
}

// After "Vider l'affichage" the rows logged until then stay cleared; a line without a time goes with
// the line before it.
TEST_F(LogFileReaderTest, HistoryReadBackLeavesOutWhatWasCleared)
{
    // Two timed lines, each followed by a line without a time that belongs with it.
    const QString path = write("09:00:00;/a;/cle/_a.zip;*.*;oui;\r\n"
                               "sans heure\r\n"
                               "10:00:00;/b;/cle/_b.zip;*.*;oui;\r\n"
                               "suite\r\n");
    // day is the date of the log, needed to turn the times in the file into moments that can be
    // compared with clearedAt.
    const QDate day(2024, 3, 15);
    const auto firstColumns = [&](const QDateTime &clearedAt) {
        QStringList columns;
        for (const HistoryRow &row : readHistoryBack(path, day, clearedAt))
            columns << row.columns.first();
        return columns;
    };
    // An invalid clearedAt keeps all four lines.
    EXPECT_EQ(firstColumns({}), (QStringList{"09:00:00", "sans heure", "10:00:00", "suite"}));
    // Clearing at 9:30 drops the 9:00 line and its follower; clearing at exactly 10:00 drops the
    // 10:00 line as well, so a row logged at the clearing time counts as cleared.
    EXPECT_EQ(firstColumns(QDateTime(day, QTime(9, 30))), (QStringList{"10:00:00", "suite"}));
    EXPECT_EQ(firstColumns(QDateTime(day, QTime(10, 0))), QStringList());
    // A clearing on a later day hides the whole file, while one on an earlier day hides nothing.
    EXPECT_EQ(firstColumns(QDateTime(day.addDays(1), QTime(0, 0))), QStringList());
    EXPECT_EQ(firstColumns(QDateTime(day.addDays(-1), QTime(23, 0))).size(), 4);
}

// Messages and names holding ";" or line ends keep their fields, beside the lines of earlier files.
TEST_F(LogFileReaderTest, TextsWithSeparatorsReadBackInTheirColumns)
{
    const QTime time(10, 4, 0);
    const QString message = QStringLiteral("Écriture impossible; disque plein\nsur /cle");
    // LogLines escapes the ';' and the line ends inside each text, so every line keeps its fields
    // and ends only at its own CRLF.
    const QString lines[] = {
        QStringLiteral("10:00:00 Erreur;Modification et analyse impossible;;;;"),
        LogLines::error(time, message),
        LogLines::errorWithItem(time, message, QStringLiteral("Compression de : a;b.txt")),
        LogLines::fileError(time, QStringLiteral("src/a;b.txt"), QStringLiteral("refusé; verrouillé")),
        LogLines::targetMissing(time, QStringLiteral("/src;1"), QStringLiteral("/cle;2")),
        LogLines::backupDone(time, QStringLiteral("/home/a;b"), QStringLiteral("/cle/_home_a;b.zip"),
                             QStringLiteral("*.*"), true),
        LogLines::backupDone(time, QStringLiteral("/src"), QStringLiteral("/cle/_src.zip"),
                             QStringLiteral("*.*"), false, 3),
    };
    QByteArray content;
    for (const QString &line : lines)
        content += line.toUtf8() + "\r\n";
    // Seven LF bytes show that no text added a line end of its own.
    EXPECT_EQ(content.count('\n'), 7) << "one line each";
    // Read-back restores each text with its ';' and line feeds; a file error shows its reason with
    // " : " appended, as it was written.
    const QList<HistoryRow> expected = {
        {HistoryImage::JobError,
         {"10:00:00", "Modification et analyse impossible", "Décoché l'option Mise à jour fichiers", "", ""}},
        {HistoryImage::JobError, {"10:04:00", message, "", "", ""}},
        {HistoryImage::FileError, {"10:04:00", message, "Compression de : a;b.txt", "", ""}},
        {HistoryImage::FileError, {"10:04:00", "src/a;b.txt", "refusé; verrouillé : ", "", ""}},
        {HistoryImage::JobError, {"10:04:00", "/src;1", "Cible non présente  /cle;2", "", ""}},
        {HistoryImage::BackupDone, {"10:04:00", "/home/a;b", "/cle/_home_a;b.zip", "*.*", "oui"}},
        // The hidden files a backup left out, as the row added live says them.
        HistoryRows::backupDone(time, QStringLiteral("/src"), QStringLiteral("/cle/_src.zip"),
                                QStringLiteral("*.*"), false, 3),
    };
    const QList<HistoryRow> rows = readHistoryBack(write(content));
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].image, expected[i].image) << i;
        EXPECT_EQ(rows[i].columns, expected[i].columns) << i;
    }
}
