// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/JobRecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "journal/LogFile.h"
#include "platform/DataFolder.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

using namespace Journal;

namespace {

struct RecordingSink final : RecordSink
{
    void addHistoryRow(const HistoryRow &row) override { history << row; }
    void addCopiedFileRow(const CopiedFileRow &row) override { copied << row; }
    QList<HistoryRow> history;
    QList<CopiedFileRow> copied;
};

const QDateTime kNow(QDate(2024, 3, 15), QTime(14, 2, 9));

// Splitting on CR LF with empty parts skipped drops the piece after the last line end. A missing
// log gives an empty list.
QStringList logLines()
{
    QFile file(logFilePath(kNow.date()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

class JobRecorderTest : public ::testing::Test
{
protected:
    // The constructor body runs after every member is built, so the data folder is made inside the
    // temporary home that home has already set up.
    JobRecorderTest() { Platform::ensureDataFolder(); }

    TempHome home;
    RecordingSink sink;
    bool logging = true;
    // The lambda reads logging on each call, so a test can turn logging off after the recorder is
    // built.
    JobRecorder recorder{sink, [this] { return logging; }, [] { return kNow; }};
};

TEST_F(JobRecorderTest, CountsWhatTheArchiveHoldsAndNumbersEachRowSo)
{
    QList<JobCounters> shown;
    // The callback receives the counters after each change, starting with the reset done by
    // scanStarted.
    recorder.onCountersChanged = [&shown](const JobCounters &counters) { shown << counters; };
    recorder.scanStarted();
    recorder.folderScanned();
    recorder.fileTreated();
    recorder.fileAdded(QStringLiteral("a.txt"));
    recorder.fileTreated();
    recorder.fileAdded(QStringLiteral("b.txt"));
    // A name already in the archive is refused before it counts; a confirmed
    // file that cannot be read when the archive is written no longer counts.
    recorder.fileFailed(QStringLiteral("b.txt"), QStringLiteral("n'est pas enregistré"), QStringLiteral("7"),
                        false);
    recorder.fileFailed(QStringLiteral("a.txt"), QStringLiteral("Erreur à l'ouverture"), QStringLiteral("2"),
                        true);

    // One folder was scanned and two files were treated. Of the two added files, only b.txt still
    // counts: its refusal (false) came before it counted, and a.txt's failure (true) took it back
    // out.
    EXPECT_EQ(recorder.counters(), (JobCounters{2, 1, 1}));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), JobCounters{});
    EXPECT_EQ(shown.last(), recorder.counters());
    QStringList numbers;
    for (const CopiedFileRow &row : sink.copied)
        numbers << QString::number(row.image) + QLatin1Char(':') + row.number;
    // Added files get image 7 and the numbers 1 and 2 in order. Each failure row gets image 6 and
    // the number its file was given when added: b.txt gives 6:2 and a.txt gives 6:1.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("7:1"), QStringLiteral("7:2"), QStringLiteral("6:2"),
                                    QStringLiteral("6:1")}));
    // Only the two failures write history rows and log lines; additions write neither.
    EXPECT_EQ(sink.history.size(), 2);
    EXPECT_EQ(logLines().size(), 2);

    recorder.scanStarted();
    // A new scan brings the counters back to zero.
    EXPECT_EQ(recorder.counters(), JobCounters{});
}

TEST_F(JobRecorderTest, AStoppedBackupHasARowAndALogLineOfItsOwn)
{
    // The last argument shows as "oui" or "non". A stopped backup's log line starts with the time
    // followed by " Arrêt".
    recorder.backupDone(QStringLiteral("/a"), QStringLiteral("/m/_a.zip"), QStringLiteral("*.*"), true);
    recorder.backupStopped(QStringLiteral("/a"), QStringLiteral("/m/_a.zip"), QStringLiteral("*.*"), false);

    ASSERT_EQ(sink.history.size(), 2);
    EXPECT_EQ(sink.history.at(0).image, HistoryImage::BackupDone);
    EXPECT_EQ(sink.history.at(1).image, HistoryImage::BackupStopped);
    EXPECT_EQ(sink.history.at(1).columns,
              (QStringList{QStringLiteral("14:02:09"), QStringLiteral("/a"), QStringLiteral("/m/_a.zip"),
                           QStringLiteral("*.*"), QStringLiteral("non")}));
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("14:02:09;/a;/m/_a.zip;*.*;oui;"),
                                       QStringLiteral("14:02:09 Arrêt;/a;/m/_a.zip;*.*;non;")}));
}

TEST_F(JobRecorderTest, AFailureIsRecordedEvenWhenItsLogLinesCannotBeWritten)
{
    // A folder stands where the day's log file should be.
    ASSERT_TRUE(QDir().mkpath(logFilePath(kNow.date())));
    // Failing to write the log must not throw or lose the row. The third column carries an advice
    // text that none of the arguments passes.
    recorder.failed(QStringLiteral("Cannot update"), QStringLiteral("Ajout de : x"),
                    QStringLiteral("Modification et analyse impossible"), true);
    ASSERT_EQ(sink.history.size(), 1);
    EXPECT_EQ(sink.history.first().columns.at(1), QStringLiteral("Modification et analyse impossible"));
    EXPECT_EQ(sink.history.first().columns.at(2), QStringLiteral("Décoché l'option Mise à jour fichiers"));
}

TEST_F(JobRecorderTest, WithLoggingOffOnlyTheRowsAreWritten)
{
    logging = false;
    recorder.targetMissing(QStringLiteral("/a"), QStringLiteral("/absent"));
    recorder.failed(QStringLiteral("disque plein"), QString(), QStringLiteral("disque plein"), false);
    EXPECT_EQ(sink.history.size(), 2);
    // With logging off, not even an empty log file is created.
    EXPECT_FALSE(QFile::exists(logFilePath(kNow.date())));
}

} // namespace
