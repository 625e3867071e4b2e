// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "backup/BackupRun.h"
#include "platform/CachedPages.h"
#include "support/QtPrinters.h"
#include "support/RecordingShares.h"

namespace {

// Keeps history rows only, so each job's single history row can be checked.
class Rows final : public Journal::RecordSink
{
public:
    void addHistoryRow(const Journal::HistoryRow &row) override { history << row; }
    void addCopiedFileRow(const Journal::CopiedFileRow &) override {}
    QList<Journal::HistoryRow> history;
};

// Fills size / 4 words from the global generator, so the bytes differ on each run; the sizes used
// here are multiples of 4, which leaves no byte unset.
QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

// An unreadable or absent file gives an empty array, so a missing archive compares as empty.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stick that gives back other bytes than it was given: once the written archive
// is flushed and its pages dropped, a byte of its last entry's data reads otherwise.
bool changeAByteOnTheDevice(int handle)
{
    struct stat info = {};
    // Needs at least 40000 bytes, so the byte 30000 before the end lies at least 10000 bytes into
    // the file.
    if (::fstat(handle, &info) != 0 || info.st_size < 40000)
        return false;
    char byte = 0;
    const off_t at = info.st_size - 30000; // inside the last file's data, before the directory
    if (::pread(handle, &byte, 1, at) != 1)
        return false;
    // XOR with 0x5a always changes the byte, whatever its value.
    byte = char(byte ^ 0x5a);
    // True only if the write, the flush and the page drop all succeed; each step runs only after
    // the one before it succeeded.
    return ::pwrite(handle, &byte, 1, at) == 1 && ::fsync(handle) == 0 && Platform::dropCachedPages(handle);
}

class ReadBackCheckTest : public ::testing::Test
{
protected:
    RecordingShares shares; // no share mounted
    ReadBackCheckTest()
    {
        source = dir.path() + QStringLiteral("/documents");
        target = dir.path() + QStringLiteral("/cle");
        QDir().mkpath(source);
        QDir().mkpath(target);
        write(QStringLiteral("photo.raw"), noise(200000));
    }
    void write(const QString &name, const QByteArray &content) const
    {
        QFile file(source + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Capacity always reports kUpdateMinimumCapacityMiB for any path, and the given check is
    // installed on the archive before the run; a default check is used when none is passed.
    Backup::JobEnd run(const Backup::ArchiveOptions &options, const Backup::ReadBackCheck &check = {})
    {
        Backup::RunSettings settings;
        settings.logging = [] { return false; };
        settings.capacity = [](const QString &) { return Backup::kUpdateMinimumCapacityMiB; };
        Backup::BackupRun backup(rows, events, shares, std::move(settings));
        backup.archive().readBack = check;
        return backup.run(request(), options);
    }
    Schedule::BackupRequest request() const { return {source, target, QStringLiteral("*.*"), false, {}}; }
    // Hidden files are listed too, so a leftover work file shows up as a difference.
    QStringList targetFiles() const { return QDir(target).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
    QString source;
    QString target;
    // A plain RunEvents: these tests do not look at what a presenter is told.
    Backup::RunEvents events;
    Rows rows;
};

TEST_F(ReadBackCheckTest, AnArchiveThatReadsBackOtherwiseFailsAndThePreviousOneStaysByteForByte)
{
    Backup::ArchiveOptions update;
    update.updateFiles = true;
    Backup::ArchiveOptions encrypted;
    encrypted.password = QStringLiteral("secret");
    const struct
    {
        const char *name;
        Backup::ArchiveOptions options;
    } cases[] = {
        {"a new archive beside the old one", {}},
        {"entries appended under the journal", update},
        {"an encrypted archive written through libzip", encrypted},
    };
    // Each case starts from no archive, writes a good one, snapshots it and the target listing,
    // adds nouveau.raw so the next run has new data to write, then runs with the corrupting check.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(request().archivePath(shares));
        QFile::remove(source + QStringLiteral("/nouveau.raw"));
        ASSERT_EQ(run(c.options).outcome, Backup::JobOutcome::Done);
        const QByteArray previous = contentOf(request().archivePath(shares));
        const QStringList files = targetFiles();
        write(QStringLiteral("nouveau.raw"), noise(100000));
        rows.history.clear();

        const Backup::JobEnd end = run(c.options, Backup::ReadBackCheck(&changeAByteOnTheDevice));

        EXPECT_EQ(end.outcome, Backup::JobOutcome::Failed);
        EXPECT_EQ(end.message, Backup::kReadBackFailedMessage);
        ASSERT_TRUE(end.failure.has_value());
        EXPECT_FALSE(end.failure->detail().isEmpty()) << "the reader says which entry";
        // The failed run must leave the earlier archive byte for byte as it was.
        EXPECT_TRUE(contentOf(request().archivePath(shares)) == previous);
        EXPECT_EQ(targetFiles(), files) << "no work file left behind";
        ASSERT_EQ(rows.history.size(), 1);
        EXPECT_EQ(rows.history.at(0).image, Journal::HistoryImage::JobError);

        // A third run with the default check succeeds, which ties the failure to the changed byte.
        EXPECT_EQ(run(c.options).outcome, Backup::JobOutcome::Done) << "a sound stick passes the check";
    }
}

TEST_F(ReadBackCheckTest, WithoutTheCheckTheArchiveIsNotReadBack)
{
    Backup::ArchiveOptions unchecked;
    unchecked.checkAfterWrite = false;
    int asked = 0;
    // The lambda counts its calls; with checkAfterWrite off it must never be called, so the count
    // stays 0.
    const Backup::JobEnd end = run(unchecked, Backup::ReadBackCheck([&asked](int) { return ++asked, true; }));
    EXPECT_EQ(end.outcome, Backup::JobOutcome::Done);
    EXPECT_EQ(asked, 0);
}

} // namespace
