// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ArchiveLock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTest>

#include "support/TempHome.h"

namespace {

using Result = Backup::ArchiveLock::Result;
constexpr std::chrono::milliseconds kNoWait{0};

TEST(ArchiveLock, AWriterKilledAtAnyMomentLeavesNothingThatBlocksTheNextOne)
{
    TempHome home;
    const QString archive = home.path() + QStringLiteral("/cible/_source.zip");
    const QString lockFile = Backup::ArchiveLock::lockFilePath(archive);

    // Killed right after it made the lock file, before writing anything in it, or after: the file
    // stays, and must not keep every later backup of the archive out.
    for (const QByteArray &left : {QByteArray(), QByteArray("4242\nkestrivane-backup\nhote\n")}) {
        QFile file(lockFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(left);
        file.close();
        Backup::ArchiveLock next(archive);
        EXPECT_EQ(next.acquire(kNoWait), Result::Acquired) << left.constData();
    }

    // A writer of another process holds it until it is killed, then the next one gets it at once.
    QProcess writer;
    // Without a fork, so that the process killed is the one that holds the lock.
    writer.start(QStringLiteral("flock"), {QStringLiteral("--no-fork"), lockFile, QStringLiteral("cat")});
    ASSERT_TRUE(writer.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Backup::ArchiveLock probe(archive);
        return probe.acquire(kNoWait) == Result::HeldByOther;
    }));
    Backup::ArchiveLock next(archive);
    EXPECT_EQ(next.acquire(std::chrono::milliseconds(100)), Result::HeldByOther);
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished());
    EXPECT_EQ(next.acquire(kNoWait), Result::Acquired);

    // In one process too, one writer at a time.
    Backup::ArchiveLock second(archive);
    EXPECT_EQ(second.acquire(kNoWait), Result::HeldByOther);
}

} // namespace
