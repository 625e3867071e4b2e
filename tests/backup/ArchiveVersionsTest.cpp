// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ArchiveVersions.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "ArchiveCheck.h"
#include "backup/BackupRun.h"
#include "support/QtPrinters.h"
#include "support/RecordingShares.h"
#include "support/RootMount.h"

namespace {

// Keeps only the history rows a run writes, in order, so a test can check which rows the guard
// adds; copied-file rows are dropped.
class Rows final : public Journal::RecordSink
{
public:
    void addHistoryRow(const Journal::HistoryRow &row) override { history << row; }
    void addCopiedFileRow(const Journal::CopiedFileRow &) override {}
    QList<Journal::HistoryRow> history;
};

// Stores each archive notice in the order given; the guard's warning and the pruning of versions
// for room both reach the user through it.
class Notices final : public Backup::RunEvents
{
public:
    void archiveNotice(const QString &message) override { told << message; }
    QStringList told;
};

// Random bytes, which deflate cannot shrink and which differ at every call; fillRange fills size /
// 4 words, e.g. 60000 bytes as 15000 words.
QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

// Returns an empty array when the file cannot be opened, so a missing archive compares unequal to
// any real content.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets access and modification time to the same second; the tests use it to give each archive the
// date of its backup, which its version is later named after.
void setModified(const QString &path, const QDateTime &when)
{
    const struct utimbuf times = {time_t(when.toSecsSinceEpoch()), time_t(when.toSecsSinceEpoch())};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

// Each test gets a fresh temporary folder with a source of four random 60000-byte files and a
// target; every run() builds a new BackupRun on the same notices and rows, so these pile up across
// runs until a test clears them.
class ArchiveVersionsTest : public ::testing::Test
{
protected:
    RecordingShares shares; // no share mounted
    ArchiveVersionsTest()
    {
        source = dir.path() + QStringLiteral("/documents");
        // A test on a small mounted drive calls useTarget again to move the target there.
        useTarget(dir.path() + QStringLiteral("/cle"));
        QDir().mkpath(source);
        for (int i = 0; i < 4; ++i)
            write(QStringLiteral("f%1.bin").arg(i), noise(60000));
    }
    void useTarget(const QString &folder)
    {
        target = folder;
        QDir().mkpath(target);
    }
    // Files rewritten an hour later than the archive, so their dates differ from its entries'.
    void write(const QString &name, const QByteArray &content, int hoursLater = 0) const
    {
        const QString path = source + QLatin1Char('/') + name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // The date is set after close, so no buffered write moves it again; hoursLater shifts it
        // forward by 3600 s each, e.g. 1 gives now plus an hour.
        setModified(path, QDateTime::currentDateTime().addSecs(3600 * hoursLater));
    }
    Backup::JobEnd run(const Backup::ArchiveOptions &options)
    {
        Backup::RunSettings settings;
        settings.logging = [] { return false; };
        // Every target reports the capacity named kUpdateMinimumCapacityMiB, so the run does not
        // depend on the real drive under the target.
        settings.capacity = [](const QString &) { return Backup::kUpdateMinimumCapacityMiB; };
        Backup::BackupRun backup(rows, notices, shares, std::move(settings));
        return backup.run(request(), options);
    }
    // The same source, target and pattern each time, so every run writes the same archive and
    // finds its versions beside it.
    Schedule::BackupRequest request() const { return {source, target, QStringLiteral("*.*"), false, {}}; }
    QString archive() const { return request().archivePath(shares); }
    // File names only, in the order versionsOf lists them; the tests expect the oldest first.
    QStringList versionNames() const
    {
        QStringList names;
        for (const Backup::ArchiveVersion &version : Backup::versionsOf(archive()))
            names << QFileInfo(version.path).fileName();
        return names;
    }

    QTemporaryDir dir;
    QString source;
    QString target;
    Notices notices;
    Rows rows;
};

TEST_F(ArchiveVersionsTest, TwoVersionsOverFourBackupsKeepTheArchiveAndTheTwoNewestDatedByTheirBackup)
{
    Backup::ArchiveOptions options;
    options.versionsKept = 2;
    const QString base = QFileInfo(archive()).completeBaseName();
    QList<QByteArray> made;
    for (int day = 1; day <= 4; ++day) {
        SCOPED_TRACE(day);
        write(QStringLiteral("jour%1.txt").arg(day), QByteArray(5000, char('a' + day)));
        // Each day adds one new small file, so no run replaces most of the archive's files and the
        // guard stays out of the way.
        ASSERT_EQ(run(options).outcome, Backup::JobOutcome::Done);
        // Each archive as if its backup had run on that day.
        setModified(archive(), QDateTime(QDate(2026, 3, day), QTime(9, 30)));
        // made.at(n) holds the archive written on day n + 1, e.g. made.at(1) is the one dated
        // 2026-03-02.
        made << contentOf(archive());
    }
    // Two versions kept: the day 1 archive was dropped as the oldest, and each kept one is named
    // from the date set above, 09:30 written as 09-30.
    EXPECT_EQ(versionNames(), (QStringList{base + QStringLiteral(" (2026-03-02 09-30).zip"),
                                           base + QStringLiteral(" (2026-03-03 09-30).zip")}));
    const QList<Backup::ArchiveVersion> versions = Backup::versionsOf(archive());
    ASSERT_EQ(versions.size(), 2);
    EXPECT_TRUE(contentOf(versions.at(0).path) == made.at(1));
    EXPECT_TRUE(contentOf(versions.at(1).path) == made.at(2));
    EXPECT_TRUE(contentOf(archive()) == made.at(3));
    EXPECT_EQ(readBackFailures(versions.at(0).path), QString());
    EXPECT_TRUE(notices.told.isEmpty()) << notices.told.join('\n').toStdString();
    // Exactly the archive and its two versions: no hidden journal or work file stays in the
    // target.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden).size(), 3) << "nothing else beside them";
}

TEST_F(ArchiveVersionsTest, TheGuardKeepsTheArchiveWhenMoreThanHalfOfItsFilesWouldLoseTheirCopy)
{
    Backup::ArchiveOptions update;
    update.updateFiles = true;
    const struct
    {
        const char *name;
        Backup::ArchiveOptions options;
        std::function<void()> change;
        bool kept;
        QString counts;
    } cases[] = {
        {"the source emptied",
         {},
         [this] {
             // All four sources gone, so 4 of 4 entries would lose the only copy of their file.
             for (int i = 0; i < 4; ++i)
                 QFile::remove(source + QStringLiteral("/f%1.bin").arg(i));
         },
         true,
         QStringLiteral("sur les 4 fichiers de l'archive %1, 4 ont disparu de la source et 0 ont changé")},
        {"every file rewritten with other bytes",
         {},
         [this] {
             // Rewritten an hour later with other random bytes, so both the date and the content
             // differ from each entry.
             for (int i = 0; i < 4; ++i)
                 write(QStringLiteral("f%1.bin").arg(i), noise(60000), 1);
         },
         true,
         QStringLiteral("sur les 4 fichiers de l'archive %1, 0 ont disparu de la source et 4 ont changé")},
        {"an update where three files of four changed", update,
         [this] {
             // Three of four changed is more than half, so even an update, which would replace
             // only those three entries, keeps the archive first.
             for (int i = 0; i < 3; ++i)
                 write(QStringLiteral("f%1.bin").arg(i), noise(60000), 1);
         },
         true,
         QStringLiteral("sur les 4 fichiers de l'archive %1, 0 ont disparu de la source et 3 ont changé")},
        {"half of them gone or changed",
         {},
         [this] {
             // One removed and one changed make 2 of 4, exactly half and not more, so no version
             // and no notice.
             QFile::remove(source + QStringLiteral("/f0.bin"));
             write(QStringLiteral("f1.bin"), noise(60000), 1);
         },
         false,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty folders and a first archive of four fresh files, so versions
        // or notices of an earlier case cannot count.
        QDir(target).removeRecursively();
        QDir(source).removeRecursively();
        QDir().mkpath(source);
        QDir().mkpath(target);
        for (int i = 0; i < 4; ++i)
            write(QStringLiteral("f%1.bin").arg(i), noise(60000));
        ASSERT_EQ(run(c.options).outcome, Backup::JobOutcome::Done);
        const QByteArray previous = contentOf(archive());
        c.change();
        // Cleared so only the second run's notice and rows are checked.
        notices.told.clear();
        rows.history.clear();

        const Backup::JobEnd end = run(c.options);

        // The guard does not fail the job: the outcome is Done in every case.
        EXPECT_EQ(end.outcome, Backup::JobOutcome::Done) << end.message.toStdString();
        const QList<Backup::ArchiveVersion> versions = Backup::versionsOf(archive());
        if (!c.kept) {
            EXPECT_TRUE(versions.isEmpty());
            EXPECT_TRUE(notices.told.isEmpty());
            continue;
        }
        // Kept: one version holding exactly the previous bytes, while the archive itself now holds
        // the new backup.
        ASSERT_EQ(versions.size(), 1);
        EXPECT_TRUE(contentOf(versions.at(0).path) == previous);
        EXPECT_FALSE(contentOf(archive()) == previous);
        ASSERT_EQ(notices.told.size(), 1);
        const QString told = notices.told.at(0);
        // The counts are filled with the archive's path, then looked up in the notice.
        EXPECT_TRUE(told.contains(c.counts.arg(archive()))) << told.toStdString();
        EXPECT_TRUE(told.contains(source)) << "names the line";
        EXPECT_TRUE(told.endsWith(QFileInfo(versions.at(0).path).fileName())) << told.toStdString();
        // The guard's notice comes back as a JobError row whose second column is the notice text,
        // written before the backup's own BackupDone row.
        ASSERT_EQ(rows.history.size(), 2) << "a row of its own, then the backup's";
        EXPECT_EQ(rows.history.at(0).image, Journal::HistoryImage::JobError);
        EXPECT_EQ(rows.history.at(0).columns.value(1), told);
        EXPECT_EQ(rows.history.at(1).image, Journal::HistoryImage::BackupDone);
    }
}

TEST_F(ArchiveVersionsTest, WithoutRoomToKeepTheArchiveTheGuardFailsTheJobAndTheArchiveStaysByteForByte)
{
    QTemporaryDir mounts;
    const QString stick = mounts.path() + QStringLiteral("/cle");
    RootMount mounted(stick, QStringLiteral("tmpfs"), QStringLiteral("size=400k"));
    // When the mount cannot be made, problem() is non-empty and the test is skipped rather than
    // failed.
    if (!mounted.problem().isEmpty())
        GTEST_SKIP() << mounted.problem().toStdString();
    useTarget(stick);
    Backup::ArchiveOptions update;
    update.updateFiles = true;
    // No archive exists yet, so this first run with the update option builds it.
    ASSERT_EQ(run(update).outcome, Backup::JobOutcome::Done);
    const QByteArray previous = contentOf(archive());
    // Appended, the changes would fit; a new archive beside the one to keep would not.
    for (int i = 0; i < 3; ++i)
        write(QStringLiteral("f%1.bin").arg(i), noise(30000), 1);
    rows.history.clear();

    const Backup::JobEnd end = run(update);

    // The job fails with the reason and the counts, the archive stays byte for byte, and the
    // target holds nothing but it.
    EXPECT_EQ(end.outcome, Backup::JobOutcome::Failed);
    EXPECT_TRUE(end.message.contains(QStringLiteral("pas assez de place pour garder l'archive précédente")))
        << end.message.toStdString();
    EXPECT_TRUE(end.message.contains(QStringLiteral("3 ont changé"))) << end.message.toStdString();
    EXPECT_TRUE(contentOf(archive()) == previous);
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(archive()).fileName()});
}

TEST_F(ArchiveVersionsTest, AStickWithoutRoomForTheNewArchiveLosesItsOldestVersionsFirstAndTheUserIsTold)
{
    QTemporaryDir mounts;
    const QString stick = mounts.path() + QStringLiteral("/cle");
    RootMount mounted(stick, QStringLiteral("tmpfs"), QStringLiteral("size=900k"));
    // When the mount cannot be made, the test is skipped.
    if (!mounted.problem().isEmpty())
        GTEST_SKIP() << mounted.problem().toStdString();
    useTarget(stick);
    Backup::ArchiveOptions options;
    options.versionsKept = 3;
    for (int day = 1; day <= 4; ++day) {
        SCOPED_TRACE(day);
        // day % 4 picks f1, f2, f3, then f0, each rewritten a day's hours later: one file of four
        // changes per run, so the guard never keeps a version on its own account.
        write(QStringLiteral("f%1.bin").arg(day % 4), noise(60000), day);
        ASSERT_EQ(run(options).outcome, Backup::JobOutcome::Done);
        setModified(archive(), QDateTime(QDate(2026, 3, day), QTime(9, 30)));
    }
    const QString base = QFileInfo(archive()).completeBaseName();
    // Three versions are allowed, but only two remain: the day 1 version was removed to make room
    // for the new archive.
    EXPECT_EQ(versionNames(), (QStringList{base + QStringLiteral(" (2026-03-02 09-30).zip"),
                                           base + QStringLiteral(" (2026-03-03 09-30).zip")}));
    // The archive written after the pruning reads back without any failure.
    EXPECT_EQ(readBackFailures(archive()), QString());
    // One notice only, and it names the version that was removed.
    ASSERT_EQ(notices.told.size(), 1);
    EXPECT_TRUE(notices.told.at(0).contains(base + QStringLiteral(" (2026-03-01 09-30).zip")))
        << notices.told.at(0).toStdString();
}

} // namespace
