// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/Restorer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "archive/ArchiveReader.h"
#include "support/QtPrinters.h"
#include "support/RawNames.h"

using Archive::ArchiveEntry;
using Archive::ArchiveReader;
using Restore::Conflict;
using Restore::Restorer;
using Restore::RestoreSummary;

namespace {

// Written by Python's zipfile as made on Unix: a private folder, an empty
// folder, a small file and a large one, each with its mode and an odd time.
const QString kMakeArchive = QStringLiteral(R"(
import sys, time, zipfile
def info(name, mode, when):
    i = zipfile.ZipInfo(name, time.localtime(when)[:6])
    i.create_system = 3
    i.external_attr = mode << 16
    i.compress_type = zipfile.ZIP_DEFLATED
    return i
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr(info('prive/', 0o40700, 1600000000), b'')
    z.writestr(info('vide/', 0o40755, 1500000000), b'')
    z.writestr(info('prive/note.txt', 0o100600, 1700000000), b'nouveau contenu\n')
    z.writestr(info('gros.bin', 0o100644, 1700000000), bytes(range(256)) * 40000)
)");

// Permission, setuid, setgid and sticky bits, or 0 when stat fails.
mode_t modeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Modification time in seconds, or 0 when stat fails.
qint64 timeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mtime : 0;
}

// An empty array when the file cannot be opened, so a missing "note (2).txt" equals the empty
// expected value.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RestorerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        archive = dir.filePath(QStringLiteral("a.zip"));
        destination = dir.filePath(QStringLiteral("dest"));
        ASSERT_EQ(RawNames::runPython(kMakeArchive, {archive}), QByteArray());
        // The script has written the archive by now, so the reader built at construction can open
        // it.
        ASSERT_TRUE(reader.open()) << qPrintable(reader.errorString());
    }

    QTemporaryDir dir;
    QString archive;
    QString destination;
    // Initialised from dir directly, since archive is only assigned in SetUp, after the members
    // are built.
    ArchiveReader reader{dir.filePath(QStringLiteral("a.zip"))};
};

} // namespace

TEST_F(RestorerTest, FoldersComeBackWithTheirModesAndTimesEvenEmpty)
{
    Restorer restorer(reader, destination);
    const RestoreSummary summary = restorer.run();
    EXPECT_TRUE(summary.failures.isEmpty()) << qPrintable(summary.failures.join('\n'));
    // 2 counts the two files, note.txt and gros.bin; the folders are not counted.
    EXPECT_EQ(summary.restored, 2u);
    EXPECT_EQ(modeOf(destination + QStringLiteral("/prive")), 0700u);
    // The folder's time is set even though a file was written into it.
    EXPECT_EQ(timeOf(destination + QStringLiteral("/prive")), 1600000000);
    EXPECT_EQ(modeOf(destination + QStringLiteral("/vide")), 0755u);
    EXPECT_EQ(timeOf(destination + QStringLiteral("/vide")), 1500000000);
    EXPECT_EQ(modeOf(destination + QStringLiteral("/prive/note.txt")), 0600u);
}

TEST_F(RestorerTest, AFileAlreadyThereIsKeptReplacedOrKeptBesideAsAsked)
{
    const QString existing = destination + QStringLiteral("/prive/note.txt");
    struct Case
    {
        Conflict answer;
        QByteArray left;   // in note.txt afterwards
        QByteArray beside; // in "note (2).txt"
    };
    // Each answer starts from a fresh destination in which note.txt holds "ancien".
    for (const Case &c :
         {Case{Conflict::Skip, "ancien\n", {}}, Case{Conflict::Replace, "nouveau contenu\n", {}},
          Case{Conflict::KeepBoth, "ancien\n", "nouveau contenu\n"}}) {
        SCOPED_TRACE(int(c.answer));
        QDir(destination).removeRecursively();
        QDir().mkpath(destination + QStringLiteral("/prive"));
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ancien\n");
        file.close();
        QStringList asked;
        Restorer restorer(reader, destination);
        // Ask sends each file already present to onConflict, which returns the answer to apply.
        restorer.conflict = Conflict::Ask;
        restorer.onConflict = [&](const ArchiveEntry &, const QString &path) {
            asked << path;
            return c.answer;
        };
        const RestoreSummary summary = restorer.run();
        // Only note.txt is asked about, because gros.bin is not there yet.
        EXPECT_EQ(asked, QStringList{existing});
        EXPECT_EQ(contentOf(existing), c.left);
        EXPECT_EQ(contentOf(destination + QStringLiteral("/prive/note (2).txt")), c.beside);
        // Only Skip counts the file as skipped.
        EXPECT_EQ(summary.skipped, c.answer == Conflict::Skip ? 1u : 0u);
    }
}

TEST_F(RestorerTest, AStopLeavesNoHalfWrittenFile)
{
    Restorer restorer(reader, destination);
    // Only the large file is restored, so progress reports pass through the middle of it.
    restorer.selected = [](const ArchiveEntry &entry) { return entry.name == "gros.bin"; };
    quint64 seen = 0;
    // done and total count bytes; the stop is asked for on the first report that falls strictly
    // inside the file.
    restorer.progress = [&](quint64 done, quint64 total, const QString &) {
        seen = total;
        if (done > 0 && done < total)
            restorer.requestStop();
    };
    const RestoreSummary summary = restorer.run();
    EXPECT_TRUE(summary.stopped);
    // The total is the size of gros.bin: 256 × 40000 = 10240000 bytes.
    EXPECT_EQ(seen, 256u * 40000u);
    EXPECT_EQ(summary.restored, 0u);
    // Hidden entries are listed too, so neither a partly written file nor any temporary file may
    // remain.
    EXPECT_EQ(QDir(destination).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}
