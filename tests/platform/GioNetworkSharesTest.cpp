// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GioNetworkShares.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "support/QtPrinters.h"

// GIO's local files need no desktop: they show the requests' round trip
// through GLib's main context, each answered once.
TEST(GioNetworkShares, ListsAPlaceAndAnswersEachRequestOnce)
{
    QTemporaryDir folder;
    QFile(folder.filePath(QStringLiteral("lettre.txt"))).open(QIODevice::WriteOnly);
    QDir(folder.path()).mkdir(QStringLiteral("dossier"));
    const QString location = QUrl::fromLocalFile(folder.path()).toString();

    Platform::GioNetworkShares shares;
    int listed = 0;
    QStringList places;
    shares.list(location, [&](const QList<Platform::NetworkPlace> &found) {
        ++listed;
        for (const Platform::NetworkPlace &place : found) {
            EXPECT_EQ(place.target, place.location) << "no shortcut here";
            places.append(place.location);
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed > 0; }, 10000));
    places.sort();
    EXPECT_EQ(places,
              (QStringList{location + QStringLiteral("/dossier"), location + QStringLiteral("/lettre.txt")}));

    // A place that cannot be listed, even once mounted, gives nothing.
    QList<Platform::NetworkPlace> missing{{}};
    shares.list(location + QStringLiteral("/absent"), [&](const QList<Platform::NetworkPlace> &found) {
        ++listed;
        missing = found;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed > 1; }, 10000));
    EXPECT_TRUE(missing.isEmpty());

    // A folder is no share to mount: a failure in GIO's words; the unmount ends all the same.
    int ended = 0;
    Platform::MountResult result;
    shares.mountChecked(location, {QStringLiteral("DOMAINE\\alice"), QStringLiteral("secret")},
                        [&](const Platform::MountResult &mounted) {
                            ++ended;
                            result = mounted;
                        });
    shares.unmount(location, [&] { ++ended; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended >= 2; }, 10000));
    EXPECT_NE(result.outcome, Platform::MountResult::Outcome::Mounted);
    EXPECT_FALSE(result.detail.isEmpty());
    QTest::qWait(50);
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(ended, 2);
}

TEST(GioNetworkShares, RequestsStillUnderWayEndUnreportedWithTheShares)
{
    QTemporaryDir folder;
    bool reported = false;
    {
        Platform::GioNetworkShares shares;
        shares.list(QUrl::fromLocalFile(folder.path()).toString(),
                    [&](const QList<Platform::NetworkPlace> &) { reported = true; });
    }
    // GIO's last answer comes after the shares are gone.
    QTest::qWait(200);
    EXPECT_FALSE(reported);
}
