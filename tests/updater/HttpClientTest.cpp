// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "updater/HttpClient.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include "UpdatePeers.h"
#include "support/QtPrinters.h"
#include "updater/UpdateError.h"

namespace {

using Kind = Updater::UpdateError::Kind;

// Collects what a transfer reports through its three callbacks, so a test can check the begin,
// every step and the end.
struct RecordedProgress
{
    QList<qint64> begins;
    QList<qint64> works;
    int ends = 0;

    // The callbacks capture this, so the RecordedProgress must outlive any transfer that is given
    // them.
    Updater::TransferProgress handlers()
    {
        return {[this](qint64 expected) { begins.append(expected); },
                [this](qint64 received) { works.append(received); }, [this] { ++ends; }};
    }
};

class HttpClientTest : public ::testing::Test
{
protected:
    // Every test needs the local HTTP server; when it did not start, the test stops with the
    // reason the server gave.
    void SetUp() override { ASSERT_TRUE(site.problem().isEmpty()) << site.problem().toStdString(); }

    // The kind and text of the failure of a request.
    std::pair<Kind, QString> failureOf(const QString &url)
    {
        try {
            client.get(url);
        } catch (const Updater::UpdateError &error) {
            return {error.kind(), error.detail()};
        }
        // Reached only when the request succeeds: the pair then matches no Transfer or Cancelled a
        // test expects, and its text says there was no failure.
        return {Kind::File, QStringLiteral("no failure")};
    }

    TestSite site;
    Updater::HttpClient client;
};

TEST_F(HttpClientTest, ReadsAPageAndReportsItsProgress)
{
    site.put(QStringLiteral("kestrivane/update.html"), "2026-12-17\r\nnotes\r\n");
    RecordedProgress progress;
    EXPECT_EQ(client.get(site.url() + QStringLiteral("/kestrivane/update.html"), progress.handlers()),
              "2026-12-17\r\nnotes\r\n");
    // The expected size is the page's byte count: 10 for the date, 2 for CRLF, 5 for notes and 2
    // for the last CRLF, so 19.
    EXPECT_EQ(progress.begins, QList<qint64>{19});
    ASSERT_FALSE(progress.works.isEmpty());
    EXPECT_EQ(progress.works.last(), 19);
    EXPECT_EQ(progress.ends, 1);
}

TEST_F(HttpClientTest, DownloadsIntoAFileWhileEventsRun)
{
    QByteArray release;
    // Numbers joined end to end give a body of well over a megabyte.
    for (int i = 0; i < 200000; ++i)
        release += QByteArray::number(i * 7919);
    site.put(QStringLiteral("rv/Kestrivane.zip"), release);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Kestrivane.zip")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));

    bool eventRan = false;
    // A zero-delay timer fires only when the event loop runs, so eventRan shows that download
    // keeps events flowing while it waits.
    QTimer::singleShot(0, [&eventRan] { eventRan = true; });
    RecordedProgress progress;
    client.download(site.url() + QStringLiteral("/rv/Kestrivane.zip"), file, progress.handlers());
    file.close();

    EXPECT_TRUE(eventRan);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), release);
    EXPECT_EQ(progress.begins, QList<qint64>{release.size()});
    EXPECT_EQ(progress.works.last(), release.size());
    // The received counts never go down from one report to the next.
    EXPECT_TRUE(std::is_sorted(progress.works.begin(), progress.works.end()));
    EXPECT_EQ(progress.ends, 1);
}

TEST_F(HttpClientTest, TransferFailuresCarryTheirOwnText)
{
    const auto [missingKind, missingText] = failureOf(site.url() + QStringLiteral("/rv/absent.zip"));
    EXPECT_EQ(missingKind, Kind::Transfer);
    EXPECT_TRUE(missingText.contains(QStringLiteral("404"))) << missingText.toStdString();

    // A port where nothing listens.
    QTcpServer probe;
    // Listening and then closing leaves a port that was just free and now has no listener.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    EXPECT_EQ(failureOf(QStringLiteral("http://127.0.0.1:%1/x").arg(port)).first, Kind::Transfer);

    // The site's address may come from the environment: it never reads a local file.
    EXPECT_EQ(failureOf(QStringLiteral("file:///etc/hostname")).first, Kind::Transfer);
}

TEST_F(HttpClientTest, AFileThatRefusesTheDataIsTheFilesFailure)
{
    site.put(QStringLiteral("rv/Kestrivane.zip"), "release");
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Kestrivane.zip")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Reopened read-only, the file refuses every write of the download.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    RecordedProgress progress;
    try {
        client.download(site.url() + QStringLiteral("/rv/Kestrivane.zip"), file, progress.handlers());
        ADD_FAILURE() << "a refused write was taken for a download";
    } catch (const Updater::UpdateError &error) {
        EXPECT_EQ(error.kind(), Kind::File);
    }
    // The end callback still runs once when the download fails.
    EXPECT_EQ(progress.ends, 1);
}

TEST_F(HttpClientTest, ACancelEndsTheTransferAndEveryLaterOne)
{
    // A body of 4 << 20 = 4,194,304 bytes, so that the transfer is under way when the zero-delay
    // timer calls cancel from the event loop.
    site.put(QStringLiteral("rv/Kestrivane.zip"), QByteArray(4 << 20, 'r'));
    QTimer::singleShot(0, [this] { client.cancel(); });
    try {
        client.get(site.url() + QStringLiteral("/rv/Kestrivane.zip"));
        ADD_FAILURE() << "the transfer was not cancelled";
    } catch (const Updater::UpdateError &error) {
        EXPECT_EQ(error.kind(), Kind::Cancelled);
    }
    // No timer this time: the second request fails as Cancelled only because the earlier cancel
    // stays in force.
    EXPECT_EQ(failureOf(site.url() + QStringLiteral("/rv/Kestrivane.zip")).first, Kind::Cancelled);
}

} // namespace
