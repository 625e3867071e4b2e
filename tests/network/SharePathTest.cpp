// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "network/SharePath.h"

#include <gtest/gtest.h>

#include <QDir>

#include "platform/GioNetworkShares.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

namespace {

TEST(SharePath, TheComputerAndTheShareOfANetworkFolder)
{
    const struct
    {
        QString folder;
        QString host;
        QString share;
    } cases[] = {
        {QStringLiteral("//serveur/partage/docs"), QStringLiteral("serveur"), QStringLiteral("partage")},
        {QStringLiteral("//serveur/partage"), QStringLiteral("serveur"), QStringLiteral("partage")},
        {QStringLiteral("//serveur"), QStringLiteral("serveur"), QString()},
        {QStringLiteral("/home/alice/docs"), QString(), QString()},
        {QString(), QString(), QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Network::NetworkHostOf(c.folder), c.host) << c.folder.toStdString();
        EXPECT_EQ(Network::NetworkShareOf(c.folder), c.share) << c.folder.toStdString();
    }
}

TEST(SharePath, ANetworkFolderIsWhereTheDesktopMountedItsShare)
{
    TempHome home;
    const QString gvfs = home.path() + QStringLiteral("/run/gvfs");
    ASSERT_EQ(Network::GvfsFolder(), gvfs);
    const QString mounted = gvfs + QStringLiteral("/smb-share:server=srv,share=mes%20docs,user=bob");
    ASSERT_TRUE(QDir().mkpath(mounted + QStringLiteral("/sauvegardes")));
    QDir().mkpath(gvfs + QStringLiteral("/smb-share:server=srv2,share=mes%20docs"));

    EXPECT_EQ(Network::LocalFolder(QStringLiteral("//SRV/Mes docs/sauvegardes")),
              mounted + QStringLiteral("/sauvegardes"));
    EXPECT_EQ(Network::LocalFolder(QStringLiteral("//srv/mes docs")), mounted);
    EXPECT_EQ(Network::LocalFolder(QStringLiteral("//srv/autre/sauvegardes")), QString());
    EXPECT_EQ(Network::LocalFolder(QStringLiteral("//srv")), QString());
    EXPECT_EQ(Network::LocalFolder(QStringLiteral("/home/alice")), QStringLiteral("/home/alice"));
}

TEST(GioNetworkShares, TheListingGivesEachPlaceAndWhereItLeads)
{
    const QByteArray listing = "smb://127.0.0.1/share/\t0\t(mountable)\n"
                               "network:///smb-root\t0\t(shortcut)\tstandard::target-uri=smb:///\n"
                               "\n";
    const QList<Platform::NetworkPlace> places = Platform::GioNetworkShares::ParsePlaces(listing);
    ASSERT_EQ(places.size(), 2);
    EXPECT_EQ(places[0].location, QStringLiteral("smb://127.0.0.1/share/"));
    EXPECT_EQ(places[0].target, QStringLiteral("smb://127.0.0.1/share/"));
    EXPECT_EQ(places[1].location, QStringLiteral("network:///smb-root"));
    EXPECT_EQ(places[1].target, QStringLiteral("smb:///"));
}

} // namespace
