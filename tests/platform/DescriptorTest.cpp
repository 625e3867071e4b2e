// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Descriptor.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Tests Platform's descriptor helpers. writeAll must hand over every byte of a megabyte through a
// pipe despite signals that cut write() short. readAt, truncate, flush and statusOf are checked on
// a file, and errno must survive close. statusOfName and removeName are checked by name with and
// without following links. ignoreSignal does nothing, so SIGUSR1 interrupts blocking calls instead
// of ending the process.
void ignoreSignal(int) {}

} // namespace

// A write blocked on a full pipe and cut short by signals still hands over
// every byte, in order.
TEST(Descriptor, WritesEverythingThroughSignalsAndShortWrites)
{
    struct sigaction action = {};
    action.sa_handler = ignoreSignal; // no SA_RESTART: write() returns early
    struct sigaction before = {};
    // Saves the previous SIGUSR1 disposition, which is restored after the draining thread has
    // joined.
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &before), 0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const Platform::Descriptor reader(ends[0]);
    Platform::Descriptor writer(ends[1]);

    // A megabyte is more than a pipe holds, so writeAll must block while the other thread reads.
    QByteArray sent(1024 * 1024, Qt::Uninitialized);
    // Byte i is (i*7) mod 251; byte 40, for example, is 280 mod 251 = 29. Bytes lost, doubled or
    // out of order would make received differ from sent.
    for (qsizetype i = 0; i < sent.size(); ++i)
        sent[i] = char(i * 7 % 251);
    std::atomic<bool> done = false;
    // Taken on the test thread, which is the one that calls writeAll, so the drainer's signals hit
    // the writer.
    const pthread_t writing = ::pthread_self();
    QByteArray received;
    std::thread draining([&] {
        char chunk[4096];
        // Twenty signals before any read land while the pipe is filling or already full.
        for (int nudge = 0; nudge < 20; ++nudge) {
            ::pthread_kill(writing, SIGUSR1);
            std::this_thread::yield();
        }
        for (;;) {
            // read returns 0 only after writer.close() and once the pipe is empty, which ends the
            // loop.
            const ssize_t count = ::read(reader.get(), chunk, sizeof chunk);
            if (count <= 0)
                break;
            received.append(chunk, count);
            // Every 64 KiB received while writeAll is still running, the writer is interrupted
            // again. done stops this once the write has returned.
            if (!done && received.size() % (64 * 1024) == 0)
                ::pthread_kill(writing, SIGUSR1);
        }
    });
    qint64 written = 0;
    const bool wrote = Platform::writeAll(writer.get(), sent.constData(), sent.size(), written);
    done = true;
    // Without this close the reader would never see the end and join() would hang.
    writer.close(); // the end of the data for the reader
    draining.join();
    ::sigaction(SIGUSR1, &before, nullptr);
    EXPECT_TRUE(wrote);
    EXPECT_EQ(written, sent.size());
    EXPECT_EQ(received, sent);
}

TEST(Descriptor, ReadsAtAnOffsetTruncatesAndReportsTheCause)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("data"));
    Platform::Descriptor file = Platform::Descriptor::open(path, O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_TRUE(file.isOpen());
    // The test expects open() to set FD_CLOEXEC so the file is not inherited.
    EXPECT_NE(::fcntl(file.get(), F_GETFD) & FD_CLOEXEC, 0) << "inherited by programs started later";
    ASSERT_TRUE(Platform::writeAll(file.get(), "0123456789", 10));
    ASSERT_TRUE(Platform::flush(file.get()));

    char bytes[8] = {};
    qint64 read = 0;
    // Asks for 8 bytes at offset 6 of a 10-byte file and gets 4, "6789". A short read at the end
    // still counts as success.
    ASSERT_TRUE(Platform::readAt(file.get(), 6, bytes, sizeof bytes, read));
    EXPECT_EQ(QByteArray(bytes, int(read)), QByteArray("6789")); // fewer at the end only

    ASSERT_TRUE(Platform::truncate(file.get(), 3));
    EXPECT_EQ(Platform::statusOf(file.get())->st_size, 3);
    file.close();
    EXPECT_FALSE(file.isOpen());

    // The reason of a failure survives the close that follows it.
    errno = 0;
    Platform::Descriptor missing =
        Platform::Descriptor::open(folder.filePath(QStringLiteral("none")), O_RDONLY);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(errno, ENOENT);
    Platform::Descriptor other = Platform::Descriptor::open(path, O_RDONLY);
    ASSERT_TRUE(other.isOpen());
    // Sets errno just before close(), which must leave that value in place.
    errno = ENOSPC;
    other.close();
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(Platform::flush(-1));
    EXPECT_EQ(errno, EBADF);
}

TEST(Descriptor, FilesByTheirNamesAndTheirRemoval)
{
    QTemporaryDir folder;
    const QByteArray file = QFile::encodeName(folder.filePath(QStringLiteral("fichier")));
    const QByteArray link = QFile::encodeName(folder.filePath(QStringLiteral("lien")));
    QFile(QString::fromUtf8(file)).open(QIODevice::WriteOnly);
    ASSERT_EQ(::symlink(file.constData(), link.constData()), 0);

    // statusOfName follows the link by default and reports the file's type; with false it reports
    // the link itself.
    EXPECT_TRUE(S_ISREG(Platform::statusOfName(link)->st_mode));
    EXPECT_TRUE(S_ISLNK(Platform::statusOfName(link, false)->st_mode));
    EXPECT_FALSE(Platform::statusOfName(link + "-absent"));

    EXPECT_TRUE(Platform::removeName(link));
    // Removing a name that is already gone counts as success.
    EXPECT_TRUE(Platform::removeName(link)) << "a name already gone";
    EXPECT_TRUE(Platform::statusOfName(file)) << "the link went, not its file";
    // A folder is refused, and errno must hold a reason.
    EXPECT_FALSE(Platform::removeName(QFile::encodeName(folder.path()))) << "a folder is no file";
    EXPECT_NE(errno, 0);
}
