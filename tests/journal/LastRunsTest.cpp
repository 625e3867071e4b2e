// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/LastRuns.h"

#include <gtest/gtest.h>

#include "journal/JobRecorder.h"
#include "platform/DataFolder.h"
#include "support/RecordingRows.h"
#include "support/TempHome.h"

using namespace Journal;

namespace {

// The runs written by the recorder over two days, read back from the log files as a restart does.
TEST(LastRuns, EachBackupsLastRunComesBackFromTheLogs)
{
    TempHome home;
    Platform::ensureDataFolder();
    RecordingRows rows;
    QDateTime now(QDate(2024, 3, 14), QTime(22, 0, 0));
    JobRecorder recorder(
        rows, [] { return true; }, [&now] { return now; });

    recorder.backupDone(QStringLiteral("/a"), QStringLiteral("/cle/_a.zip"), QStringLiteral("*.*"), true);
    recorder.backupDone(QStringLiteral("/b"), QStringLiteral("/cle/_b.zip"), QStringLiteral("*.*"), true);
    recorder.backupDone(QStringLiteral("/c"), QStringLiteral("/cle/_c.zip"), QStringLiteral("*.*"), true);
    now = QDateTime(QDate(2024, 3, 15), QTime(8, 0, 0));
    recorder.targetMissing(QStringLiteral("/a"), QStringLiteral("/cle"));
    now = now.addSecs(60);
    recorder.backupStopped(QStringLiteral("/b"), QStringLiteral("/cle/_b.zip"), QStringLiteral("*.*"), true);
    now = now.addSecs(60);
    // A file's error does not end its backup; the failure that does names it.
    recorder.fileFailed(QStringLiteral("c/x.doc"), QStringLiteral("Erreur à l'ouverture"),
                        QStringLiteral("5"), false);
    recorder.failed(QStringLiteral("Disque plein"), QStringLiteral("Ajout de : x.doc"),
                    QStringLiteral("Disque plein"), false, QStringLiteral("/c"), QStringLiteral("/cle"));
    // A failure while no backup ran names none.
    now = now.addSecs(60);
    recorder.failed(QStringLiteral("Réglages illisibles"), QString(), QStringLiteral("Réglages illisibles"),
                    false);

    LastRuns runs;
    runs.readLogs(Platform::DataFolder());
    const auto result = [&runs](const char *source) {
        const QString folder = QString::fromLatin1(source);
        const std::optional<LastRun> run =
            runs.of(folder, QStringLiteral("/cle"), QStringLiteral("/cle/_") + folder.mid(1) + ".zip");
        return run ? std::optional(std::pair(run->when, run->result)) : std::nullopt;
    };
    const QDate day(2024, 3, 15);
    EXPECT_EQ(result("/a"), std::pair(QDateTime(day, QTime(8, 0)), RunResult::Failed));
    EXPECT_EQ(result("/b"), std::pair(QDateTime(day, QTime(8, 1)), RunResult::Stopped));
    EXPECT_EQ(result("/c"), std::pair(QDateTime(day, QTime(8, 2)), RunResult::Failed));
    EXPECT_EQ(result("/d"), std::nullopt);
    ASSERT_TRUE(runs.latest());
    EXPECT_EQ(runs.latest()->source, QStringLiteral("/c"));

    // A run of this session comes after them all.
    runs.record({QDateTime(day, QTime(9, 0)), RunResult::Done, QStringLiteral("/a"), QStringLiteral("/cle"),
                 QStringLiteral("/cle/_a.zip")});
    EXPECT_EQ(result("/a"), std::pair(QDateTime(day, QTime(9, 0)), RunResult::Done));
}

} // namespace
