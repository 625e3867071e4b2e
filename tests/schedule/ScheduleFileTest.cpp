// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Failure.h"
#include "support/FileSizeLimit.h"

namespace {

// Each test gets a fresh temporary folder, with a schedule file path inside it that does not exist
// yet.
class ScheduleFileTest : public ::testing::Test
{
protected:
    // A missing file and an empty one both give empty bytes here, so tests that must tell them
    // apart use QFile::exists.
    QByteArray bytes() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // WriteOnly truncates, so the data replaces any earlier content. A failed ASSERT only returns
    // from this helper.
    void write(const QByteArray &data) const
    {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    QTemporaryDir m_dir;
    // m_path is initialised after m_dir because it is declared after it.
    QString m_path = m_dir.filePath(QStringLiteral("cron-qv.dat"));
};

} // namespace

// CreateScheduleFile replaces any content with a single empty CRLF line. WriteFirstLine then
// writes that line as UTF-8 ("é" is the two bytes C3 A9) followed by CRLF.
TEST_F(ScheduleFileTest, CreatingWritesOneEmptyLineOverAnyContent)
{
    Schedule::CreateScheduleFile(m_path);
    EXPECT_EQ(bytes(), QByteArray("\r\n"));

    write("0|0|a|\r\nb|\r\n");
    Schedule::CreateScheduleFile(m_path);
    EXPECT_EQ(bytes(), QByteArray("\r\n"));

    Schedule::WriteFirstLine(m_path, QStringLiteral("é|"));
    EXPECT_EQ(bytes(), QByteArray("\xC3\xA9|\r\n"));
}

// The thirteen values are written after the empty first line, each followed by "|", and the line
// ends with CRLF.
TEST_F(ScheduleFileTest, AppendsTheThirteenValuesAsOneLine)
{
    Schedule::CreateScheduleFile(m_path);
    Schedule::ScheduleLine line;
    line.minute = line.hour = QStringLiteral("0");
    // The seven day flags are all set to "0".
    line.days.fill(QStringLiteral("0"));
    line.source = QStringLiteral("/home/alice/Données");
    line.filter = QStringLiteral("*.*");
    line.target = QStringLiteral("/media/alice/CLE - CLE - 402");
    line.subfolders = QStringLiteral("1");
    Schedule::AppendScheduleLine(m_path, line);
    EXPECT_EQ(bytes(), QByteArray("\r\n0|0|0|0|0|0|0|0|0|/home/alice/Donn\xC3\xA9"
                                  "es|*.*|/media/alice/CLE - CLE - 402|1|\r\n"));
}

// The last line had no CRLF, so AppendLine ends it before adding its own line; without that step
// the two lines would join.
TEST_F(ScheduleFileTest, AppendingEndsAnUnterminatedLastLineFirst)
{
    write("\r\n0|0|0|0|0|0|0|0|0|/a|*.*|/b|1|");
    Schedule::AppendLine(m_path, QStringLiteral("x|"));
    EXPECT_EQ(bytes(), QByteArray("\r\n0|0|0|0|0|0|0|0|0|/a|*.*|/b|1|\r\nx|\r\n"));
}

// AppendLine throws Core::Failure on a missing file and does not create it.
TEST_F(ScheduleFileTest, AppendingToAMissingFileFailsAndCreatesNothing)
{
    EXPECT_THROW(Schedule::AppendLine(m_path, QStringLiteral("x|")), Core::Failure);
    EXPECT_FALSE(QFile::exists(m_path));
}

// The size limit makes the rewrite fail. Afterwards the old bytes must still be there, and no
// other file, hidden ones included, may remain in the folder.
TEST_F(ScheduleFileTest, AFailedRewriteLeavesTheOldFileByteForByte)
{
    const QByteArray old = "\r\nold line|\r\n";
    write(old);
    {
        // The limit lasts only for this block, so the checks below read the file without it.
        FileSizeLimit limit(4);
        EXPECT_THROW(
            Schedule::writeScheduleFile(m_path, {QString(), QStringLiteral("a much longer new line|")}),
            Core::Failure);
    }
    EXPECT_EQ(bytes(), old);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("cron-qv.dat")});
}

TEST_F(ScheduleFileTest, ALineTooLongIsSkippedAndTheFileLeftAsItIs)
{
    const QByteArray damaged = QByteArray(Schedule::kMaxLineBytes + 1, 'x');
    // The fixed parts take 30 bytes: the nine "0|" fields give 18, "/src|" gives 5, "*.*|" gives 4
    // and "|1|" gives 3. The y run then brings the line to exactly kMaxLineBytes.
    const QByteArray atTheLimit =
        "0|0|0|0|0|0|0|0|0|/src|*.*|" + QByteArray(Schedule::kMaxLineBytes - 30, 'y') + "|1|";
    ASSERT_EQ(atTheLimit.size(), Schedule::kMaxLineBytes);
    const QByteArray content =
        "\r\n0|0|0|0|0|0|0|0|0|/a|*.*|/b|1|\r\n" + damaged + "\r\n" + atTheLimit + "\r\n" + damaged;
    write(content);

    const Schedule::ScheduleFileLines read = Schedule::readScheduleFile(m_path);
    // The five lines are the empty first line, the /a line, a damaged line, the line at the limit
    // and a final damaged line with no CRLF.
    ASSERT_EQ(read.lines.size(), 5);
    EXPECT_EQ(read.lines.at(1), QStringLiteral("0|0|0|0|0|0|0|0|0|/a|*.*|/b|1|"));
    // A line over the limit reads as an empty text, and its index, counted from 0, goes into
    // tooLong; a line exactly at the limit is kept whole.
    EXPECT_TRUE(read.lines.at(2).isEmpty());
    EXPECT_EQ(read.lines.at(3).size(), Schedule::kMaxLineBytes);
    EXPECT_TRUE(read.lines.at(4).isEmpty());
    EXPECT_EQ(read.tooLong, QList<int>({2, 4}));
    // Reading never rewrites the file, damaged lines included.
    EXPECT_EQ(bytes(), content);
    EXPECT_EQ(
        Schedule::tooLongLineMessage(m_path, 2),
        QStringLiteral("Ligne 2 de %1 trop longue (plus de 64 Kio) : ignorée, le fichier est laissé tel quel")
            .arg(m_path));
}
