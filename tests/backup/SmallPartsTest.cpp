// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "backup/DosDateTime.h"
#include "backup/ItemCompressor.h"
#include "backup/Wildcard.h"
#include "platform/DriveCapacity.h"
#include "platform/FolderSync.h"
#include "platform/ReplacementFile.h"
#include "support/QtPrinters.h"

// Notable cases: "*.*" matches names with no dot, "[a]" is literal text rather than a class, case
// is ignored for accented letters too, and an empty pattern matches nothing.
TEST(matchesWildcard, StarQuestionMarkAndCase)
{
    struct Case
    {
        const char *pattern;
        const char *name;
        bool matches;
    };
    for (const Case &c :
         {Case{"*.*", "lettre.doc", true}, Case{"*.*", "LISEZMOI", true}, Case{"*.*", ".cache", true},
          Case{"*", "a.b.c", true}, Case{"*.doc", "Lettre.DOC", true}, Case{"*.doc", "lettre.docx", false},
          Case{"*.d*", "lettre.docx", true}, Case{"?.txt", "a.txt", true}, Case{"?.txt", "ab.txt", false},
          Case{"a*b*c", "aXbYbZc", true}, Case{"a*b*c", "aXbYc.d", false}, Case{"", "a", false},
          Case{" a.doc", "a.doc", false}, Case{"[a].doc", "[a].doc", true}, Case{"[a].doc", "a.doc", false},
          Case{"été*", "ÉTÉ 2024.jpg", true}}) {
        // Both texts are decoded from UTF-8, so the accented case compares real characters.
        EXPECT_EQ(Backup::matchesWildcard(QString::fromUtf8(c.pattern), QString::fromUtf8(c.name)), c.matches)
            << c.pattern << " / " << c.name;
    }
}

TEST(looksCompressible, AlreadyCompressedDataIsRecognisedFromItsHead)
{
    // The buffer is filled below, so Qt::Uninitialized skips a useless clear.
    QByteArray noise(256 * 1024, Qt::Uninitialized);
    // The fixed seed makes the bytes the same on every run. fillRange fills size/4 32-bit words,
    // which covers 256 KiB exactly.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    const QByteArray text = QByteArray("Compte rendu de la réunion du lundi.\n").repeated(7000);
    struct Case
    {
        const char *name;
        QByteArray head;
        bool compressible;
    };
    // Only the first part of the data decides. 16 KiB of noise before text gives false, while 12
    // KiB of text before noise gives true.
    const QList<Case> cases = {
        {"text", text, true},
        {"random bytes", noise, false},
        {"a picture header then random bytes", QByteArray("\xff\xd8\xff\xe0JFIF") + noise, false},
        {"random bytes then text past the sample", noise.left(16 * 1024) + text, false},
        {"text then random bytes", text.left(12 * 1024) + noise, true},
        {"too short to judge", noise.left(1000), true},
        {"empty", QByteArray(), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Backup::looksCompressible(c.head), c.compressible) << c.name;
}

TEST(dosDateTime, PackedInLocalTimeWithTwoSecondSteps)
{
    const quint32 packed = Backup::dosDateTime(QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)));
    // The year minus 1980 goes in bits 9 and up, the month in bits 5 to 8, and the day in bits 0
    // to 4.
    EXPECT_EQ(Backup::dosDatePart(packed), (2024 - 1980) << 9 | 3 << 5 | 15);
    // Hours go in bit 11 and up, minutes in bits 5 to 10, and seconds halved in bits 0 to 4, so 7
    // seconds become 3.
    EXPECT_EQ(Backup::dosTimePart(packed), 9 << 11 | 5 << 5 | 3);
    // Before 1980 the form holds nothing: the first day it can hold.
    EXPECT_EQ(Backup::dosDateTime(QDateTime(QDate(1970, 1, 2), QTime(0, 0))), quint32(1 << 5 | 1) << 16);
    // After 2107 neither: the last moment it can hold.
    EXPECT_EQ(Backup::dosDateTime(QDateTime(QDate(2200, 1, 1), QTime(0, 0))),
              quint32(127 << 9 | 12 << 5 | 31) << 16 | (23 << 11 | 59 << 5 | 29));
    // A file's time in seconds since the epoch packs the same.
    EXPECT_EQ(Backup::dosDateTime(QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)).toSecsSinceEpoch()), packed);
}

TEST(Espacedisk, WholeMebibytesOfTheDriveHoldingTheFolder)
{
    QTemporaryDir dir;
    struct statvfs info = {};
    ASSERT_EQ(::statvfs(QFile::encodeName(dir.path()).constData(), &info), 0);
    // Total size (f_blocks times f_frsize) rather than free space, truncated to whole MiB.
    const qint64 expected = qint64(quint64(info.f_blocks) * info.f_frsize / 1048576);
    EXPECT_EQ(Platform::espacedisk(dir.path()), expected);
    EXPECT_GT(expected, 0);
    // An empty path, a missing path and a path starting with two slashes all give 0.
    EXPECT_EQ(Platform::espacedisk(QString()), 0);
    EXPECT_EQ(Platform::espacedisk(dir.path() + QStringLiteral("/absent")), 0);
    EXPECT_EQ(Platform::espacedisk(QStringLiteral("//serveur/partage")), 0);
}

TEST(ReplacementFile, ReplacesOnlyOnCommitAndKeepsTheRights)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("archive.zip"));
    const auto contents = [&] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("absent");
    };
    const auto names = [&] {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    QStringList flushedFolders;
    // The observer is global, so it records every folder that ReplacementFile flushes.
    Platform::setFolderSyncObserver([&](const QString &folder) { flushedFolders << folder; });
    // Resets the global observer even when an ASSERT leaves the test early.
    const auto noObserver = qScopeGuard([] { Platform::setFolderSyncObserver({}); });
    {
        Platform::ReplacementFile file(target);
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.write("neuf", 4), 4);
        // names() includes hidden files, so not even a hidden temporary name exists before commit.
        EXPECT_TRUE(names().isEmpty()); // no name until commit
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(contents(), QByteArray("neuf"));
    // The rename is made durable: the folder that holds the new name is flushed after it.
    EXPECT_EQ(flushedFolders, QStringList{QFileInfo(target).absolutePath()});
    // The next two replacements must keep these rights, taken from the file they replace.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
    {
        Platform::ReplacementFile file(target);
        ASSERT_TRUE(file.open());
        // "abandonné" is 10 bytes in UTF-8, because é takes two.
        file.write("abandonné", 10);
    } // dropped without commit
    EXPECT_EQ(contents(), QByteArray("neuf"));
    {
        Platform::ReplacementFile file(target);
        ASSERT_TRUE(file.open());
        file.write("0123456789", 10);
        // Writing "xy" at offset 2 overwrites rather than inserts, which gives 01xy456789 and
        // leaves the position at 2 + 2 = 4.
        ASSERT_TRUE(file.seek(2, SEEK_SET));
        file.write("xy", 2);
        EXPECT_EQ(file.position(), 4);
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(contents(), QByteArray("01xy456789"));
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // After the commits and the dropped file, only the final name is left in the folder.
    EXPECT_EQ(names(), QStringList{QStringLiteral("archive.zip")});
}
