// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ArchiveCheck.h"
#include "BackupArchiveFixture.h"
#include "backup/AppendJournal.h"
#include "backup/ArchiveIndex.h"
#include "backup/BackupArchive.h"
#include "core/ArchiveName.h"
#include "core/Failure.h"
#include "support/RootMount.h"

using namespace Backup;
using Core::ZipArchiveName;

namespace {

// The stop flag passed to ArchiveIndex::read in deadBytes; it is const and false, so it never
// changes during a read.
const std::atomic<bool> kGoOn{false};

// Lists hidden files too, sorted by name, so that dot-prefixed work files left beside an archive
// show up when the target is compared with the archive's name alone.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Options for an update: the stop test fills this first field from its update flag, and the other
// two stay empty. The empty braces {} used elsewhere start a fresh backup.
const ArchiveOptions kUpdate{true, std::nullopt, QString()};

class AppendUpdateTest : public BackupArchiveTest
{
protected:
    // Whether every entry holds its file's data and every file has its entry.
    bool completeBackupOf(const QStringList &files)
    {
        // If the listing tool exits with a code other than 0, the check fails at once. Each file's
        // stored name must then appear followed by a space, so a name that is only the start of
        // another name does not count. An empty list passes whenever the listing succeeds.
        const ToolResult listed = runPythonTool(kListEntries, archivePath);
        if (listed.exitCode != 0)
            return false;
        for (const QString &file : files) {
            if (!listed.output.contains(stored(QFileInfo(file).fileName()) + QLatin1Char(' ')))
                return false;
        }
        return true;
    }

    // Reads ArchiveIndex's dead-byte count through the open file's descriptor. A failure to open
    // or read is recorded as a test failure, but the count is still returned.
    quint64 deadBytes()
    {
        QFile file(archivePath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        ArchiveIndex index;
        EXPECT_TRUE(index.read(file.handle(), kGoOn));
        return index.deadBytes();
    }
};

TEST_F(AppendUpdateTest, AnUpdateAppendsWhatChangedAfterTheArchiveAsItWas)
{
    // The 400 KiB middle file makes any rewrite of the whole archive show up in the growth check
    // below.
    QStringList files = {makeFile(QStringLiteral("a.txt"), text()),
                         makeFile(QStringLiteral("grand.bin"), noise(400 * 1024)),
                         makeFile(QStringLiteral("b.txt"), text())};
    backup(files, {});
    const QByteArray previous = bytesOf(archivePath);
    makeFile(QStringLiteral("b.txt"), "b a changé", 60);
    files << makeFile(QStringLiteral("nouveau.txt"), text(), 60);

    // Expected order: the changed file and the new file are added, then the superseded b.txt entry
    // is removed.
    const QStringList events = backup(files, kUpdate);
    EXPECT_TRUE(updateMode);
    EXPECT_EQ(events, (QStringList{"add " + stored(QStringLiteral("b.txt")),
                                   "add " + stored(QStringLiteral("nouveau.txt")),
                                   "remove " + stored(QStringLiteral("b.txt"))}));
    const QByteArray now = bytesOf(archivePath);
    // The old bytes must remain an unchanged prefix, so the update appended after them. Growth
    // under 4000 bytes rules out a second copy of the 400 KiB grand.bin.
    EXPECT_EQ(now.left(previous.size()), previous);
    EXPECT_LT(now.size() - previous.size(), 4000);
    EXPECT_EQ(readBackFailures(archivePath), QString());
    EXPECT_TRUE(completeBackupOf(files));
    // After the update, the target holds the archive and nothing else.
    EXPECT_EQ(filesIn(target), QStringList{ZipArchiveName(source)});
}

TEST_F(AppendUpdateTest, PastAThirdOfDeadSpaceTheUpdateWritesACompactArchive)
{
    QStringList files = {makeFile(QStringLiteral("petit.txt"), text()),
                         makeFile(QStringLiteral("grand.bin"), noise(300 * 1024)),
                         makeFile(QStringLiteral("moyen.bin"), noise(100 * 1024))};
    backup(files, {});
    EXPECT_EQ(deadBytes(), 0u);
    // A sixth of the archive superseded: appended.
    makeFile(QStringLiteral("moyen.bin"), noise(100 * 1024), 60);
    const QByteArray previous = bytesOf(archivePath);
    // Replacing moyen.bin leaves its old 100 KiB copy dead. That is well under a third of the
    // archive, so the update appends and the old bytes stay as a prefix.
    backup(files, kUpdate);
    EXPECT_EQ(bytesOf(archivePath).left(previous.size()), previous);
    EXPECT_GT(deadBytes(), 100u * 1024);
    // Then most of it: rewritten without dead space.
    makeFile(QStringLiteral("grand.bin"), noise(300 * 1024), 30);
    // The old grand.bin and moyen.bin together, some 400 KiB, pass a third of the archive. The
    // archive is then written anew: no dead bytes, and under 430 KiB, so there is room for just
    // one copy of each file's data.
    backup(files, kUpdate);
    EXPECT_EQ(deadBytes(), 0u);
    EXPECT_LT(bytesOf(archivePath).size(), 430 * 1024);
    EXPECT_EQ(readBackFailures(archivePath), QString());
    EXPECT_TRUE(completeBackupOf(files));
}

// Python's zipfile writing to a stream that cannot seek puts each entry's
// sizes and CRC in a data descriptor after its data, as other writers do.
const QString kWriteWithDescriptors = QStringLiteral(R"(
import io, os, sys, time, zipfile
class Stream(io.RawIOBase):
    def __init__(self, out): self.out = out
    def writable(self): return True
    def write(self, data): return self.out.write(data)
with open(sys.argv[1], 'wb') as out, zipfile.ZipFile(Stream(out), 'w') as z:
    for path in '%1'.split('|'):
        info = zipfile.ZipInfo(path.lstrip('/'), time.localtime(os.stat(path).st_mtime)[:6])
        info.compress_type = zipfile.ZIP_DEFLATED if path.endswith('.txt') else zipfile.ZIP_STORED
        z.writestr(info, open(path, 'rb').read())
assert all(i.flag_bits & 8 for i in zipfile.ZipFile(sys.argv[1]).infolist())
)");

TEST_F(AppendUpdateTest, AnArchiveWithDataDescriptorsIsCompactedWithThem)
{
    // The archive comes from the Python writer, not from the program, so every entry starts out
    // with a data descriptor.
    QStringList files = {makeFile(QStringLiteral("petit.txt"), text()),
                         makeFile(QStringLiteral("grand.bin"), noise(300 * 1024)),
                         makeFile(QStringLiteral("moyen.bin"), noise(100 * 1024))};
    const ToolResult written =
        runPythonTool(kWriteWithDescriptors.arg(files.join(QLatin1Char('|'))), archivePath);
    ASSERT_EQ(written.exitCode, 0) << qPrintable(written.output);

    // Most of it superseded: the two entries left are copied, descriptors and all.
    makeFile(QStringLiteral("grand.bin"), noise(300 * 1024), 30);
    // About 300 KiB superseded out of some 400 KiB is past a third, so this update compacts. The
    // events still name grand.bin alone.
    const QStringList events = backup(files, kUpdate);
    EXPECT_TRUE(updateMode);
    EXPECT_EQ(events, (QStringList{"add " + stored(QStringLiteral("grand.bin")),
                                   "remove " + stored(QStringLiteral("grand.bin"))}));
    // No dead bytes and a clean read-back by every reader show that the copied entries are still
    // valid.
    EXPECT_EQ(deadBytes(), 0u);
    EXPECT_EQ(readBackFailures(archivePath), QString());
    EXPECT_TRUE(completeBackupOf(files));
    EXPECT_EQ(filesIn(target), QStringList{ZipArchiveName(source)});
}

// A child process runs the backup and dies at the n-th save progress event,
// for every n until one runs to its end; the next run's recovery must find
// the previous archive byte for byte or the new one complete, and nothing else.
TEST_F(AppendUpdateTest, AKillAtAnyStepLeavesThePreviousArchiveOrTheNewOne)
{
    // The same kill schedule runs twice: once from a fresh backup and once as an update.
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "update" : "fresh");
        QStringList files = {makeFile(QStringLiteral("a.txt"), text()),
                             makeFile(QStringLiteral("grand.bin"), noise(3 * 1024 * 1024)),
                             makeFile(QStringLiteral("b.txt"), text())};
        backup(files, {});
        files << makeFile(QStringLiteral("nouveau.bin"), noise(1024 * 1024), 200);
        bool cutShort = false;
        // step picks which save progress event kills the child. It grows until a child finishes,
        // so every event is a kill point once.
        for (int step = 1;; ++step) {
            SCOPED_TRACE(step);
            const QByteArray previous = bytesOf(archivePath);
            // Two seconds apart at least: archives keep dates at that resolution.
            makeFile(QStringLiteral("b.txt"), text() + QByteArray::number(step), 400 - 2 * step);
            // The job runs in a forked child so it can die partway through. ::_exit ends it
            // without running exit handlers or destructors. Exit codes: 0 means killed at the
            // step, 1 means it ran to its end, 2 means it threw.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                try {
                    BackupArchive archive([](const QString &) { return 100000; });
                    int events = 0;
                    archive.writer().events.archiveSaveProgress = [&](int) {
                        if (++events == step)
                            ::_exit(0);
                    };
                    archive.PrepareArchive(source, target, update ? kUpdate : ArchiveOptions{});
                    for (const QString &file : files)
                        archive.AddFileToArchive(QFile::encodeName(file));
                    archive.CloseArchiveAtEndOfJob();
                    ::_exit(1);
                } catch (const std::exception &error) {
                    std::fprintf(stderr, "%s\n", error.what());
                    ::_exit(2);
                }
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            // A status of 2 means the child threw; its message is on the child's stderr.
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2) << status;
            const bool ranToItsEnd = WEXITSTATUS(status) == 1;
            // Notes whether any kill left a journal file beside the archive. The check after the
            // loop expects this in update runs only.
            cutShort = cutShort || QFileInfo::exists(AppendJournal::pathFor(archivePath));

            // Recovery runs as the next job would. Afterwards, apart from the files
            // withoutVersions drops, the target must hold the archive alone.
            recoverArchive(archivePath);
            // Each pass begins with a backup of files all rewritten.
            EXPECT_EQ(withoutVersions(filesIn(target), archivePath), QStringList{ZipArchiveName(source)});
            // The only accepted outcomes are the previous bytes unchanged, or a changed archive
            // that holds every file.
            if (bytesOf(archivePath) != previous) {
                EXPECT_TRUE(completeBackupOf(files));
            }
            if (ranToItsEnd)
                break;
        }
        EXPECT_EQ(cutShort, update);
    }
}

TEST_F(AppendUpdateTest, ANearlyFullStickGetsTheAppendAndATooFullOneAClearFailure)
{
    QTemporaryDir mounts;
    const QString stick = mounts.path() + QStringLiteral("/cle");
    RootMount mounted(stick, QStringLiteral("tmpfs"), QStringLiteral("size=2m"));
    // If the mount reports any problem, the test is skipped.
    if (!mounted.problem().isEmpty())
        GTEST_SKIP() << mounted.problem().toStdString();
    // The target becomes a 2 MiB filesystem. 1300 KiB plus 400 KiB appended fits there; a
    // rewritten copy beside the old archive would not.
    target = stick;
    archivePath = target + QLatin1Char('/') + ZipArchiveName(source);
    QStringList files = {makeFile(QStringLiteral("grand.bin"), noise(1300 * 1024))};
    backup(files, {});
    const QByteArray previous = bytesOf(archivePath);

    // Room for the new file, not for a second copy of the archive.
    files << makeFile(QStringLiteral("nouveau.bin"), noise(400 * 1024), 60);
    backup(files, kUpdate);
    EXPECT_EQ(bytesOf(archivePath).left(previous.size()), previous);
    EXPECT_TRUE(completeBackupOf(files));

    // No room even for that: nothing lost, and the user reads why.
    const QByteArray before = bytesOf(archivePath);
    // Another 600 KiB on top of about 1700 KiB passes 2 MiB, so even an append cannot fit.
    files << makeFile(QStringLiteral("trop.bin"), noise(600 * 1024), 30);
    BackupArchive archive([](const QString &) { return 100000; });
    archive.PrepareArchive(source, target, kUpdate);
    for (const QString &file : files)
        archive.AddFileToArchive(QFile::encodeName(file));
    try {
        // The close must throw a Core::Failure naming the stick, the 0,6 Mio needed for trop.bin,
        // and the room that is left.
        archive.CloseArchiveAtEndOfJob();
        ADD_FAILURE() << "no failure";
    } catch (const Core::Failure &failure) {
        EXPECT_TRUE(failure.message().startsWith(QStringLiteral("Plus assez de place dans ") + stick))
            << qPrintable(failure.message());
        EXPECT_TRUE(failure.message().contains(QStringLiteral("il faut jusqu'à 0,6 Mio, il reste 0,")))
            << qPrintable(failure.message());
    }
    // The failed job leaves the archive byte for byte and no work file beside it.
    EXPECT_EQ(bytesOf(archivePath), before);
    EXPECT_EQ(filesIn(target), QStringList{ZipArchiveName(source)});
}

} // namespace
