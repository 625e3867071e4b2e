// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <memory>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "ArchiveCheck.h"
#include "backup/ArchiveRoom.h"
#include "backup/BackupRun.h"
#include "core/ArchiveName.h"
#include "core/Failure.h"
#include "support/QtPrinters.h"
#include "support/RecordingShares.h"
#include "support/RootMount.h"

namespace {

QByteArray noise(int size, quint32 seed)
{
    QByteArray data(size, Qt::Uninitialized);
    // A fixed seed gives repeatable data that does not compress, so archive sizes stay close to
    // the file sizes.
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32 *>(data.data()), size / 4);
    return data;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Discards every journal row, because these tests look only at the stick and the outcome.
class NoRows final : public Journal::RecordSink
{
public:
    void addHistoryRow(const Journal::HistoryRow &) override {}
    void addCopiedFileRow(const Journal::CopiedFileRow &) override {}
};

struct CommandRun
{
    int exitCode = -1;
    QString err;
};

CommandRun runCommand(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KESTRIVANE_BACKUP_COMMAND), arguments);
    // A timeout after 60 s or a crash returns the default exitCode of -1.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// A stick of 1 MiB (a real file system) with room for one archive of the
// source, not for two side by side.
class SmallStickTest : public ::testing::Test
{
protected:
    RecordingShares shares; // no share mounted
    void SetUp() override
    {
        source = dir.path() + QStringLiteral("/photos");
        stick = dir.path() + QStringLiteral("/cle");
        QDir().mkpath(source);
        // The stick is a real 1 MiB file system, so running out of room comes from the kernel.
        mount = std::make_unique<RootMount>(stick, QStringLiteral("tmpfs"), QStringLiteral("size=1m"));
        if (!mount->problem().isEmpty())
            GTEST_SKIP() << mount->problem().toStdString();
        archive = stick + QLatin1Char('/') + Core::ZipArchiveName(source);
        // Files that never change beside the photo retaken: one changed file of three is no loss the
        // guard keeps a version for, whether or not its retake falls in the same two-second date.
        for (const QString &name : {QStringLiteral("album.txt"), QStringLiteral("legendes.txt")}) {
            QFile file(source + QLatin1Char('/') + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("Vacances 2026\n");
        }
        // 600 KiB of noise fits once in 1 MiB but not twice.
        takePhoto(600 * 1024, 1);
    }

    void takePhoto(int size, quint32 seed) const
    {
        QFile file(source + QStringLiteral("/photo.raw"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(noise(size, seed));
    }

    Backup::JobEnd backup(const QString &password, bool inPlace) const
    {
        NoRows rows;
        Backup::RunEvents events;
        Backup::BackupRun run(rows, events, shares, {{}, [] { return false; }, {}, {}});
        Backup::ArchiveOptions options;
        options.password = password;
        options.replaceInPlace = inPlace;
        return run.run({source, stick, QStringLiteral("*.*"), true, {}}, options);
    }

    QStringList filesOnTheStick() const
    {
        return QDir(stick).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    QString source;
    QString stick;
    QString archive;
    std::unique_ptr<RootMount> mount;
};

} // namespace

TEST(sizeText, AsPeopleReadItInFrench)
{
    EXPECT_EQ(Backup::sizeText(812), QStringLiteral("812 octets"));
    EXPECT_EQ(Backup::sizeText(13002342), QStringLiteral("12,4 Mo"));
    EXPECT_EQ(Backup::sizeText(3328599654LL), QStringLiteral("3,1 Go"));
}

// The new archive is written beside the previous one, which stays until it is whole: on a stick too
// small for both, the failure gives the numbers, leaves the previous archive as it was, and tells
// whether the new one would fit in its place; written in place on request, it does.
TEST_F(SmallStickTest, TooSmallForTwoArchivesSaysTheNumbersAndFitsInPlaceOnRequest)
{
    // The same check runs for a streamed archive and for an encrypted one.
    for (const QString &password : {QString(), QStringLiteral("secret")}) {
        SCOPED_TRACE(password.isEmpty() ? "streamed" : "encrypted");
        // Each pass starts with no archive, so its first backup has room.
        QFile::remove(archive);
        takePhoto(600 * 1024, 1);
        ASSERT_EQ(backup(password, false).outcome, Backup::JobOutcome::Done);
        const QByteArray previous = bytesOf(archive);

        // A new seed changes the photo, so the archive must be written again.
        takePhoto(600 * 1024, 2);
        // Measured before the failed run, because the message must quote this free space.
        const qint64 left = QStorageInfo(stick).bytesAvailable();
        const Backup::JobEnd beside = backup(password, false);
        ASSERT_EQ(beside.outcome, Backup::JobOutcome::Failed);
        ASSERT_TRUE(beside.failure.has_value());
        EXPECT_EQ(beside.failure->kind(), Core::Failure::Kind::NoRoomBesidePrevious);
        const QRegularExpressionMatch numbers =
            QRegularExpression(
                QStringLiteral("Plus de place sur le périphérique ; il faut jusqu'à (\\d+),\\d ko, "
                               "il reste (.+) à côté de l'archive précédente \\((.+)\\)"))
                .match(beside.message);
        ASSERT_TRUE(numbers.hasMatch()) << beside.message.toStdString();
        // The needed size follows the 600 KiB of noise, so it falls between 600 and 610 ko.
        EXPECT_GE(numbers.captured(1).toInt(), 600);
        EXPECT_LT(numbers.captured(1).toInt(), 610);
        EXPECT_EQ(numbers.captured(2), Backup::sizeText(left));
        EXPECT_EQ(numbers.captured(3), Backup::sizeText(previous.size()));
        EXPECT_EQ(bytesOf(archive), previous);
        // A failed write leaves no partial file on the stick.
        EXPECT_EQ(filesOnTheStick(), QStringList{Core::ZipArchiveName(source)});

        // Written in place, the new archive needs only the room of the previous one.
        const Backup::JobEnd inPlace = backup(password, true);
        ASSERT_EQ(inPlace.outcome, Backup::JobOutcome::Done) << inPlace.message.toStdString();
        EXPECT_NE(bytesOf(archive), previous);
        // An encrypted archive is tested with 7z and its password; a plain one is read back by the
        // shared check.
        if (password.isEmpty())
            EXPECT_EQ(readBackFailures(archive), QString());
        else
            EXPECT_EQ(runTool(QStringLiteral("7z"), {QStringLiteral("t"), "-p" + password, archive}).exitCode,
                      0);
    }

    // Too large even in place: the numbers, no offer, the previous archive kept.
    const QByteArray previous = bytesOf(archive);
    // 1100 KiB is more than the whole 1 MiB stick, so even writing in place cannot succeed.
    takePhoto(1100 * 1024, 3);
    const Backup::JobEnd tooLarge = backup(QString(), false);
    ASSERT_TRUE(tooLarge.failure.has_value());
    // The kind is Other rather than NoRoomBesidePrevious, so no in-place offer is made. 1100 KiB
    // shows as "1,1 Mo".
    EXPECT_EQ(tooLarge.failure->kind(), Core::Failure::Kind::Other);
    EXPECT_TRUE(tooLarge.message.contains(QStringLiteral("il faut jusqu'à 1,1 Mo, il reste ")))
        << tooLarge.message.toStdString();
    EXPECT_EQ(bytesOf(archive), previous);
}

TEST_F(SmallStickTest, TheCommandSaysTheNumbersAndReplacesInPlaceOnlyWithItsOption)
{
    ASSERT_EQ(runCommand({source, stick, QStringLiteral("--no-log")}).exitCode, 0);
    const QByteArray previous = bytesOf(archive);
    takePhoto(600 * 1024, 2);

    const CommandRun beside = runCommand({source, stick, QStringLiteral("--no-log")});
    // Exit code 1, a message naming --replace-in-place, and an unchanged archive form the
    // command's answer to a full stick.
    EXPECT_EQ(beside.exitCode, 1);
    EXPECT_TRUE(beside.err.contains(QRegularExpression(
        QStringLiteral("il faut jusqu'à \\d+,\\d ko, il reste \\d+,\\d ko à côté de l'archive précédente"))))
        << beside.err.toStdString();
    EXPECT_TRUE(beside.err.contains(QStringLiteral("--replace-in-place"))) << beside.err.toStdString();
    EXPECT_EQ(bytesOf(archive), previous);

    const CommandRun inPlace =
        runCommand({source, stick, QStringLiteral("--no-log"), QStringLiteral("--replace-in-place")});
    // With the option the command succeeds, and the archive it writes reads back whole.
    EXPECT_EQ(inPlace.exitCode, 0) << inPlace.err.toStdString();
    EXPECT_NE(bytesOf(archive), previous);
    EXPECT_EQ(readBackFailures(archive), QString());
}
