// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/FileRecords.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/DataFolder.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

using namespace Journal;

namespace {

// Keeps every row in arrival order, so the test can check exactly what FileRecords sends to the
// sink.
struct RecordingSink final : RecordSink
{
    void addHistoryRow(const HistoryRow &row) override { history << row; }
    void addCopiedFileRow(const CopiedFileRow &row) override { copied << row; }
    QList<HistoryRow> history;
    QList<CopiedFileRow> copied;
};

// A fixed clock makes the row times and the day's log name (20240315.log) predictable.
const QDateTime kNow(QDate(2024, 3, 15), QTime(14, 2, 9));

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A missing log gives an empty array, so a line count on it is zero.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(FileRecords, AnAddedFileIsOneCopiedFileRow)
{
    TempHome home;
    ASSERT_TRUE(Platform::ensureDataFolder());
    RecordingSink sink;
    FileRecords records(
        sink, [] { return true; }, [] { return kNow; });
    // The arguments are number, image, code, message and entry, while the copied-file row stores
    // image, number and entry first. With no code and no message, the call counts as an added file
    // and gives only that row.
    records.lisstajoutqv(QStringLiteral("3"), QStringLiteral("7"), QString(), QString(),
                         QStringLiteral("a/b.txt"));
    EXPECT_TRUE(sink.history.isEmpty());
    ASSERT_EQ(sink.copied.size(), 1);
    EXPECT_EQ(sink.copied.first(), (CopiedFileRow{7, "3", "a/b.txt", QString(), QString(), QString()}));
    // An added file writes no log, so the data folder stays empty.
    EXPECT_TRUE(QDir(home.dataFolder()).entryList(QDir::Files).isEmpty());
}

TEST(FileRecords, AnOpenFailureGivesAHistoryRowALogLineAndACopiedFileRow)
{
    TempHome home;
    ASSERT_TRUE(Platform::ensureDataFolder());
    RecordingSink sink;
    bool logging = true;
    FileRecords records(
        sink, [&] { return logging; }, [] { return kNow; });
    const QString entry = QStringLiteral("home/alice/lettre.doc");
    // With a message, a history row of image 5 is added as well. It holds the time, the entry and
    // the message followed by " : ".
    records.lisstajoutqv(QStringLiteral("12"), QStringLiteral("6"), QStringLiteral("32"),
                         QStringLiteral("Erreur à l'ouverture"), entry);

    ASSERT_EQ(sink.history.size(), 1);
    EXPECT_EQ(
        sink.history.first(),
        (HistoryRow{5, {QStringLiteral("14:02:09"), entry, QStringLiteral("Erreur à l'ouverture : ")}}));
    ASSERT_EQ(sink.copied.size(), 1);
    EXPECT_EQ(sink.copied.first(),
              (CopiedFileRow{6, "12", entry, QString(), QStringLiteral("Erreur à l'ouverture"), "32"}));
    const QString log = home.dataFolder() + QStringLiteral("/20240315.log");
    // The log line starts with the time and "Erreur F ", then gives the entry and the message as
    // ";"-separated fields with empty trailing ones. It is written in UTF-8 and ends in CR LF.
    EXPECT_EQ(bytesOf(log),
              QByteArray("14:02:09 Erreur F ;home/alice/lettre.doc;Erreur \xC3\xA0 l'ouverture : ;;;\r\n"));

    // Logging off: the rows still come, the log file stays as it was.
    logging = false;
    records.lisstajoutqv(QStringLiteral("12"), QStringLiteral("6"), QString(),
                         QStringLiteral("Erreur inconnue"), entry);
    EXPECT_EQ(sink.history.size(), 2);
    EXPECT_EQ(sink.copied.size(), 2);
    // Still one line, so the second call wrote nothing to the log while logging was off.
    EXPECT_EQ(bytesOf(log).count('\n'), 1);
}
