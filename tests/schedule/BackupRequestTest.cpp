// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/BackupRequest.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "schedule/BackupQueue.h"
#include "support/QtPrinters.h"
#include "support/RecordingShares.h"

namespace {

using Schedule::BackupRequest;

// Each text is read from UTF-8 and compared whole with its expected request, and the text is
// streamed on failure so a mismatch names its input. In these cases only the flag "0" reads false:
// "1", an empty flag and "oui" all read true, and a final separator changes nothing.
TEST(BackupRequest, ReadsTheQueuedTextWithOrWithoutAFinalSeparator)
{
    const struct
    {
        const char *text;
        // Brace-initialised by position: source, target folder, filter and flag, with the device
        // text left out and so empty.
        BackupRequest expected;
    } cases[] = {
        {"/d/Docs|/media/e|*.*|0", {"/d/Docs", "/media/e", "*.*", false}},
        {"/d/Docs|/media/e|*.*|1|", {"/d/Docs", "/media/e", "*.*", true}},
        {"/d/Docs|/media/e|*.*|", {"/d/Docs", "/media/e", "*.*", true}}, // an empty flag includes them
        {"/d/Docs|/media/e|*.doc;*.xls|oui", {"/d/Docs", "/media/e", "*.doc;*.xls", true}},
        {"/d/Docs", {"/d/Docs", "", "", true}}, // missing fields read as empty texts
    };
    for (const auto &c : cases)
        EXPECT_EQ(BackupRequest::fromText(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// toText writes the flag as "1" or "0" and leaves an empty target as an empty field between two
// separators. It adds no final separator when there is no device, and fromText must read every
// text toText writes.
TEST(BackupRequest, WritesTheFlagAsOneOrZeroAndReadsItsOwnTextBack)
{
    const BackupRequest with{QStringLiteral("/a b"), QStringLiteral("/media/c"), QStringLiteral("*.*"), true};
    const BackupRequest without{QStringLiteral("/a"), QString(), QStringLiteral("*.doc"), false};
    EXPECT_EQ(with.toText(), QStringLiteral("/a b|/media/c|*.*|1"));
    EXPECT_EQ(without.toText(), QStringLiteral("/a||*.doc|0"));
    // The round trip is checked for both requests, so a format change on either side fails here.
    for (const BackupRequest &request : {with, without})
        EXPECT_EQ(BackupRequest::fromText(request.toText()), request);
}

// ofLine takes the source, filter and flag from the line, but the target folder from its second
// argument rather than from the line's target.
TEST(BackupRequest, OfALineTakesItsFieldsAndTheFolderGiven)
{
    const auto line = Schedule::ScheduleLine::fromText(
        QStringLiteral("0|0|0|0|0|0|0|0|0|/home/a b|*.doc|/media/x\\040y - X Y - 9|0|"));
    const BackupRequest request = BackupRequest::ofLine(line, QStringLiteral("/media/x y"));
    EXPECT_EQ(request,
              (BackupRequest{QStringLiteral("/home/a b"), QStringLiteral("/media/x y"),
                             QStringLiteral("*.doc"), false, QStringLiteral("/media/x\\040y - X Y - 9")}));
    // The device it names travels with the request, and a folder target names none.
    EXPECT_EQ(request.toText(), QStringLiteral("/home/a b|/media/x y|*.doc|0|/media/x\\040y - X Y - 9"));
    // With a device present, toText writes it as a fifth field and fromText reads it back.
    EXPECT_EQ(BackupRequest::fromText(request.toText()), request);
    // A copy whose target is a plain typed folder yields a request with an empty device.
    auto typed = line;
    typed.target = QStringLiteral("/srv/sauvegardes");
    EXPECT_TRUE(BackupRequest::ofLine(typed, typed.target).device.isEmpty());
}

// archivePath replaces the "//server/share" head of the target with that share's mount folder and
// keeps the rest. In this example "//serveur/partage/cle" becomes the mount folder plus "/cle".
// The archive is named after the source with its slashes turned into underscores: "/home/a" gives
// "_home_a.zip".
TEST(BackupRequest, TheArchiveOfANetworkTargetIsInItsMountedShareAndNamedAsTheLineWritesIt)
{
    RecordingShares shares;
    const QString share = QStringLiteral("/run/user/1000/gvfs/partage");
    // The share is looked up under its smb URL with a final slash.
    shares.mounted[QStringLiteral("smb://serveur/partage/")] = share;
    const BackupRequest request{QStringLiteral("/home/a"), QStringLiteral("//serveur/partage/cle"),
                                QStringLiteral("*.*"), true, QString()};
    EXPECT_EQ(request.archivePath(shares), share + QStringLiteral("/cle/_home_a.zip"));
    // namedArchivePath keeps the target as the line writes it, without the mount folder.
    EXPECT_EQ(request.namedArchivePath(), QStringLiteral("//serveur/partage/cle/_home_a.zip"));
    const BackupRequest local{QStringLiteral("/home/a"), QStringLiteral("/media/cle"), QStringLiteral("*.*"),
                              true, QString()};
    EXPECT_EQ(local.archivePath(shares), QStringLiteral("/media/cle/_home_a.zip"));
    // For a local target the two paths are the same.
    EXPECT_EQ(local.namedArchivePath(), local.archivePath(shares));
}

// The queue keeps each request as its toText in the list widget's items. takeFirst parses and
// removes the first item, and on an empty queue it returns a false value.
TEST(BackupQueue, KeepsItsRequestsInOrderAsTexts)
{
    QListWidget ListBox3;
    Schedule::BackupQueue queue(&ListBox3);
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_FALSE(queue.takeFirst());
    const BackupRequest first{QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("*.*"), true};
    queue.append(first);
    // An item added straight to the widget, final separator included, is read like one the queue
    // appended.
    ListBox3.addItem(QStringLiteral("/c|/d|*.txt|0|")); // a text written by hand reads the same way
    ASSERT_EQ(ListBox3.count(), 2);
    EXPECT_EQ(ListBox3.item(0)->text(), QStringLiteral("/a|/b|*.*|1"));
    EXPECT_EQ(queue.takeFirst(), first);
    EXPECT_EQ(queue.takeFirst(),
              (BackupRequest{QStringLiteral("/c"), QStringLiteral("/d"), QStringLiteral("*.txt"), false}));
    EXPECT_TRUE(queue.isEmpty());
}

} // namespace
