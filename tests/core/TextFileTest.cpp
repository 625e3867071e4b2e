// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Failure.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"

namespace {

// Reads raw bytes so the tests can check the exact encoding and line ends. A file that cannot be
// opened gives an empty array.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Writes exact bytes, so readLines can be fed mixed encodings and line ends that writeLines itself
// never produces.
void writeBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

TEST(TextFile, WritesUtf8WithCrLfAndReadsItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.dat"));
    const QStringList lines{QStringLiteral("/home/alice/Mes vidéos|*.*|"), QString(), QStringLiteral("fin")};
    Core::TextFile::writeLines(path, lines);
    // é is stored as UTF-8, and every line ends in CR LF, the empty one and the last included.
    EXPECT_EQ(bytesOf(path), QByteArray("/home/alice/Mes vid\xC3\xA9os|*.*|\r\n\r\nfin\r\n"));
    // Reading back returns the same list, so the empty middle line survives the round trip.
    EXPECT_EQ(Core::TextFile::readLines(path), lines);
}

TEST(TextFile, ReadsEachLineEndAndAWindows1252Line)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mixed.dat"));
    // A Windows-1252 line (é, the euro sign, a curly quote) between UTF-8 ones, LF and CR LF ends,
    // and a last line without an end.
    writeBytes(path, QByteArray("d\xC3\xA9j\xC3\xA0\r\nC:\\Mes vid\xE9os \x80 \x92\nfin"));
    // The encoding is chosen for each line on its own, and an LF-only end and a missing final end
    // each still close a separate line.
    EXPECT_EQ(
        Core::TextFile::readLines(path),
        (QStringList{QStringLiteral("déjà"), QStringLiteral("C:\\Mes vidéos € ’"), QStringLiteral("fin")}));

    writeBytes(path, QByteArray("\r\n"));
    // A lone CR LF is one empty line, while an empty file gives no lines at all.
    EXPECT_EQ(Core::TextFile::readLines(path), QStringList{QString()});
    writeBytes(path, QByteArray());
    EXPECT_TRUE(Core::TextFile::readLines(path).isEmpty());
}

TEST(TextFile, AppendCreatesThenAppends)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("20240315.log"));
    // The first append creates the file, and each call adds its line followed by CR LF.
    Core::TextFile::appendLine(path, QStringLiteral("un;"));
    Core::TextFile::appendLine(path, QStringLiteral("deux;"));
    EXPECT_EQ(bytesOf(path), QByteArray("un;\r\ndeux;\r\n"));
}

TEST(TextFile, AFailedAppendLeavesNoPieceOfTheLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cron-qv.dat"));
    Core::TextFile::appendLine(path, QStringLiteral("un"));
    {
        FileSizeLimit limit(16);
        // The 100-character line cannot be written under the limit, so appendLine throws Failure.
        // The file must keep its earlier line with no partial bytes added.
        EXPECT_THROW(Core::TextFile::appendLine(path, QString(100, QLatin1Char('x'))), Core::Failure);
    }
    EXPECT_EQ(bytesOf(path), QByteArray("un\r\n"));
}

TEST(TextFile, AFailedRewriteLeavesTheOldFileAndRaises)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.dat"));
    Core::TextFile::writeLines(path, {QStringLiteral("ancien")});
    {
        FileSizeLimit limit(16);
        // The failed rewrite must throw and leave the old content in place.
        EXPECT_THROW(Core::TextFile::writeLines(path, {QString(100, QLatin1Char('x'))}), Core::Failure);
    }
    EXPECT_EQ(bytesOf(path), QByteArray("ancien\r\n"));
    // Only the target file is left in the folder after the failed rewrite.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.dat")});
    // A missing file throws Failure rather than giving an empty list.
    EXPECT_THROW(Core::TextFile::readLines(dir.filePath(QStringLiteral("absent"))), Core::Failure);
}
