// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ArchiveCheck.h"
#include "BackupArchiveFixture.h"
#include "backup/BackupArchive.h"
#include "core/ArchiveName.h"
#include "core/Failure.h"
#include "support/OpenFiles.h"
#include "support/QtPrinters.h"
#include "support/RootMount.h"

using namespace Backup;
using Core::ZipArchiveName;
using Kind = Core::Failure::Kind;

namespace {

// Runs f, which must throw a Core::Failure; returns it.
Core::Failure failureOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Core::Failure &failure) {
        return failure;
    }
    // Reached only when f returns without throwing. The test failure is recorded and an empty
    // Failure is returned, so the caller's checks still run.
    ADD_FAILURE() << "no failure";
    return Core::Failure(QString());
}

QStringList filesIn(const QString &folder)
{
    // Hidden files are listed because work files beside an archive start with a dot.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// TMPDIR set for the life of the object.
class TemporaryFolderSetting final
{
public:
    explicit TemporaryFolderSetting(const QString &folder)
        : m_had(qEnvironmentVariableIsSet("TMPDIR"))
        , m_old(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", folder.toUtf8());
    }
    ~TemporaryFolderSetting()
    {
        if (m_had)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }

private:
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST_F(BackupArchiveTest, AStopEndsTheWorkAtAnyMomentAndLeavesThePreviousArchive)
{
    const QStringList files = {makeFile(QStringLiteral("a.txt"), text()),
                               makeFile(QStringLiteral("grand.bin"), noise(3 * 1024 * 1024)),
                               makeFile(QStringLiteral("b.txt"), text())};
    // Where the stop is pressed: each hook gets the archive and may press it.
    using Hook = std::function<void(BackupArchive &)>;
    // One stop point: its label, whether the job is an update, and arm, which hooks the stop onto
    // the archive's events.
    struct Case
    {
        const char *moment;
        bool update;
        std::function<void(BackupArchive &, const Hook &)> arm;
    };
    const QList<Case> cases = {
        {"between two files", false, [](BackupArchive &, const Hook &) {}},
        {"while a file is compressed", true,
         [](BackupArchive &archive, const Hook &stop) {
             // Stops at the first progress report for an item, here grand.bin as it is compressed.
             archive.writer().events.archiveItemProgress = [&archive, stop](const QString &, int) {
                 stop(archive);
             };
         }},
        {"while the archive is written", false,
         [](BackupArchive &archive, const Hook &stop) {
             // Stops only on reports below 100, so the stop lands before the archive is complete.
             archive.writer().events.archiveSaveProgress = [&archive, stop](int percent) {
                 if (percent < 100)
                     stop(archive);
             };
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.moment);
        // Each case starts from an archive of a.txt alone, whose bytes the stopped job must leave
        // untouched.
        backup({files.first()}, {});
        const QByteArray previous = bytesOf(archivePath);
        BackupArchive archive([](const QString &) { return 100000; });
        c.arm(archive, [](BackupArchive &a) { a.requestStop(); });
        archive.PrepareArchive(source, target, {c.update, std::nullopt, QString()});
        // This add must not throw even when a hook stops during it; the Stopped failure comes from
        // the close.
        archive.AddFileToArchive(QFile::encodeName(files.at(1)));
        if (QByteArray(c.moment) == "between two files") {
            // Once stop is pressed between files, the next add throws Stopped at once.
            archive.requestStop();
            EXPECT_EQ(failureOf([&] { archive.AddFileToArchive(QFile::encodeName(files.at(2))); }).kind(),
                      Kind::Stopped);
        }
        const Core::Failure stopped = failureOf([&] { archive.CloseArchiveAtEndOfJob(); });
        EXPECT_EQ(stopped.kind(), Kind::Stopped);
        EXPECT_EQ(stopped.message(), QStringLiteral("Sauvegarde arrêtée"));
        EXPECT_FALSE(archive.writer().isOpen());
        EXPECT_EQ(bytesOf(archivePath), previous);
        // Each case replaces the archive of the one before with other files.
        EXPECT_EQ(withoutVersions(filesIn(target), archivePath), QStringList{ZipArchiveName(source)});

        // The next job starts afresh.
        archive.writer().events = {};
        archive.PrepareArchive(source, target, {});
        archive.AddFileToArchive(QFile::encodeName(files.at(2)));
        archive.CloseArchiveAtEndOfJob();
        // The fresh job replaces the archive: it holds b.txt alone, with nothing left of a.txt or
        // grand.bin.
        EXPECT_EQ(entries().keys(), QStringList{QStringLiteral("b.txt")});
    }
}

TEST_F(BackupArchiveTest, AStopWhileALargeArchiveIsOpenedEndsTheOpening)
{
    // 40,000 entries: reading their directory takes a while.
    const QString make = QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    for i in range(40000):
        z.writestr('home/dossier/fichier%05d.txt' % i, '')
)");
    ASSERT_EQ(runPythonTool(make, archivePath).exitCode, 0);
    const QByteArray previous = bytesOf(archivePath);
    BackupArchive archive([](const QString &) { return 100000; });
    int progressEvents = 0;
    // Every progress report while the 40,000-entry directory is read presses stop, and at least
    // one must arrive before the opening ends.
    archive.writer().events.archiveProgress = [&](int) {
        ++progressEvents;
        archive.requestStop();
    };
    const Core::Failure stopped = failureOf([&] {
        archive.PrepareArchive(source, target, {true, std::nullopt, QString()});
    });
    EXPECT_EQ(stopped.kind(), Kind::Stopped);
    EXPECT_GE(progressEvents, 1);
    EXPECT_FALSE(archive.writer().isOpen());
    // The scan that follows in a job has nothing to add to.
    EXPECT_EQ(failureOf([&] {
                  archive.AddFileToArchive(QFile::encodeName(makeFile(QStringLiteral("a.txt"), "a")));
              }).kind(),
              Kind::Stopped);
    EXPECT_EQ(bytesOf(archivePath), previous);
}

TEST_F(BackupArchiveTest, AChangedFileThatCannotBeReadKeepsItsOldEntryInAnUpdate)
{
    const QString file = makeFile(QStringLiteral("lettre.txt"), text());
    backup({file}, {});
    // Now the file's date has changed and reading it fails, even for root.
    QFile::remove(file);
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), file));

    // The update announces the add, then reports the read failure with the numbers and message
    // given here.
    const QStringList events = backup({file}, {true, std::nullopt, QString()});
    EXPECT_TRUE(updateMode);
    EXPECT_EQ(events, (QStringList{"add " + stored(QStringLiteral("lettre.txt")),
                                   "failure " + stored(QStringLiteral("lettre.txt")) +
                                       " 1 5 Erreur de Fichier à la lecture"}));
    // Python reads the first entry. Its length must equal the original text's size, and the
    // archive must hold a single entry, so the old lettre.txt entry stayed and no second one was
    // added.
    const QString read = QStringLiteral(
        "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\nprint(len(z.read(z.namelist()[0])), "
        "len(z.namelist()))");
    EXPECT_EQ(runPythonTool(read, archivePath).output.trimmed(), QStringLiteral("%1 1").arg(text().size()));
}

TEST_F(BackupArchiveTest, WorkFilesOfThisArchiveStrandedByAKillAreRemovedAndNothingElse)
{
    const QString name = ZipArchiveName(source);
    // A dot, the archive's name, a dot and six characters: the two names the test expects to be
    // removed as stranded work files.
    const QStringList stranded = {"." + name + ".aB3dE9", "." + name + ".004217"};
    // Each differs in one point: a longer suffix, another archive's name, no leading dot, or an
    // unrelated file. All must survive the backup.
    const QStringList others = {"." + name + ".trop-long", ".autre.zip.aB3dE9", name + ".aB3dE9",
                                QStringLiteral("notes.txt")};
    for (const QString &file : stranded + others) {
        QFile made(target + QLatin1Char('/') + file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("reste");
    }
    backup({makeFile(QStringLiteral("a.txt"), "a")}, {});
    // Expected afterwards: the other files untouched plus the new archive, sorted the way filesIn
    // sorts.
    QStringList expected = others;
    expected << name;
    expected.sort();
    EXPECT_EQ(filesIn(target), expected);
}

TEST(SystemErrors, ReachTheUserInFrenchWithTheOriginalKeptForTheLog)
{
    // A write into a full archive folder: the message in French, the
    // system's own words in the detail.
    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/source");
    const QString stick = dir.path() + QStringLiteral("/cle");
    // 300,000 random bytes do not fit in 64 KiB, so the close runs out of room.
    RootMount full(stick, QStringLiteral("tmpfs"), QStringLiteral("size=64k"));
    if (!full.problem().isEmpty())
        GTEST_SKIP() << full.problem().toStdString();
    QDir().mkpath(source);
    QFile big(source + QStringLiteral("/gros.bin"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    QByteArray data(300000, Qt::Uninitialized);
    // fillRange counts quint32 words: 300000 / 4 = 75000 words fill the whole buffer.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(data.data()), data.size() / 4);
    big.write(data);
    big.close();

    BackupArchive archive([](const QString &) { return 0; });
    archive.PrepareArchive(source, stick, {});
    archive.AddFileToArchive(QFile::encodeName(big.fileName()));
    const Core::Failure failure = failureOf([&] { archive.CloseArchiveAtEndOfJob(); });
    // The room in numbers follows the system's words.
    EXPECT_TRUE(failure.message().contains(QStringLiteral(" : Plus de place sur le périphérique ; il faut ")))
        << qPrintable(failure.message());
    EXPECT_TRUE(failure.detail().contains(QStringLiteral("No space left on device")))
        << qPrintable(failure.detail());
    // Neither a partial archive nor work data is left on the full filesystem.
    EXPECT_TRUE(filesIn(stick).isEmpty());
}

TEST_F(BackupArchiveTest, WorkDataAvoidsAFullTemporaryFolderAndNoRoomAnywhereFailsTheJob)
{
    QTemporaryDir mounts;
    const QString small = mounts.path() + QStringLiteral("/tmp");
    // This 1 MiB folder, set as TMPDIR below, cannot hold either 1200 KiB file.
    RootMount temporary(small, QStringLiteral("tmpfs"), QStringLiteral("size=1m"));
    if (!temporary.problem().isEmpty())
        GTEST_SKIP() << temporary.problem().toStdString();
    const TemporaryFolderSetting setting(small);
    // Data that does not compress, each file over what waits in memory.
    const QStringList files = {makeFile(QStringLiteral("un.bin"), noise(1200 * 1024)),
                               makeFile(QStringLiteral("deux.bin"), noise(1200 * 1024))};

    // The target has room: the work data goes there and every file is in.
    const QStringList events = backup(files, {});
    EXPECT_EQ(events, (QStringList{"add " + stored(QStringLiteral("un.bin")),
                                   "add " + stored(QStringLiteral("deux.bin"))}));
    EXPECT_EQ(entries().size(), 2);
    EXPECT_EQ(filesIn(target), QStringList{ZipArchiveName(source)});
    // The work data went to the target instead, and the small temporary folder ends up empty.
    EXPECT_TRUE(filesIn(small).isEmpty());

    // No room anywhere: the job fails, saying where, and the previous archive stays.
    const QString stick = mounts.path() + QStringLiteral("/cle");
    // 1536 KiB cannot hold the two 1200 KiB files, and the temporary folder is still too small, so
    // there is room nowhere.
    RootMount narrow(stick, QStringLiteral("tmpfs"), QStringLiteral("size=1536k"));
    ASSERT_TRUE(narrow.problem().isEmpty());
    QFile previousArchive(stick + QLatin1Char('/') + ZipArchiveName(source));
    ASSERT_TRUE(previousArchive.open(QIODevice::WriteOnly));
    // An end-of-central-directory record alone, 22 bytes, makes a previous archive with no
    // entries, which must be kept.
    previousArchive.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    previousArchive.close();
    const QByteArray previous = bytesOf(previousArchive.fileName());
    BackupArchive archive([](const QString &) { return 0; });
    QStringList failures;
    // Records failures of single items; none may come, since the lack of room must fail the whole
    // job instead.
    archive.writer().events.processItemFailure = [&](const QString &name, ProcessType, ErrorClass, int) {
        failures << name;
    };
    archive.PrepareArchive(source, stick, {});
    for (const QString &file : files)
        archive.AddFileToArchive(QFile::encodeName(file));
    // The work data and the archive, written as items are ready, take the
    // same room: whichever finds it full first fails the job.
    const Core::Failure failure = failureOf([&] { archive.CloseArchiveAtEndOfJob(); });
    EXPECT_TRUE(failure.message().contains(stick)) << qPrintable(failure.message());
    EXPECT_TRUE(failure.message().contains(QStringLiteral("Plus de place"))) << qPrintable(failure.message());
    EXPECT_TRUE(failures.isEmpty()) << qPrintable(failures.join(QLatin1Char(',')));
    EXPECT_EQ(bytesOf(previousArchive.fileName()), previous);
    // The previous archive keeps its bytes and stays the only file on the stick.
    EXPECT_EQ(filesIn(stick), QStringList{ZipArchiveName(source)});
}

TEST_F(BackupArchiveTest, AStickGoneBeforeTheWriteIsAFailureAndNothingLandsInItsFolder)
{
    const QString stick = dir.path() + QStringLiteral("/cle");
    // A probe mount, dropped at once; any problem it reports skips the test.
    if (!RootMount(stick).problem().isEmpty())
        GTEST_SKIP() << "mounting needs root";
    // With a file to write, and with none (an archive with no entry is written too).
    for (const bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "one file" : "no file");
        RootMount mounted(stick);
        ASSERT_TRUE(mounted.problem().isEmpty());
        BackupArchive archive([](const QString &) { return 0; });
        archive.PrepareArchive(source, stick, {});
        if (withFile)
            archive.AddFileToArchive(QFile::encodeName(makeFile(QStringLiteral("a.txt"), text())));
        mounted.unmount(); // the folder stays, now on the system disk

        // The close writes into a folder that is no longer on the stick. The failure must be
        // TargetGone and name the folder, and nothing may be written there.
        const Core::Failure failure = failureOf([&] { archive.CloseArchiveAtEndOfJob(); });
        EXPECT_EQ(failure.kind(), Kind::TargetGone);
        EXPECT_TRUE(failure.message().contains(stick)) << qPrintable(failure.message());
        EXPECT_TRUE(filesIn(stick).isEmpty());
    }
}
