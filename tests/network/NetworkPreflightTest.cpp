/*
 * Checks two network preflight helpers: `NetworkHostOf`, which takes the computer name out of a
 * `//computer/share` path, and `NoStoredConnections::NetworkHostReachable`, which must answer
 * false for a name that cannot be reached.
 */
#include "network/NetworkPreflight.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

TEST(NetworkHostOf, TheComputerAfterTheTwoLeadingSeparators)
{
    // The host ends at the next separator: "//serveur/partage/docs" gives "serveur", and with no
    // further separator the whole rest is taken.
    EXPECT_EQ(Network::NetworkHostOf(QStringLiteral("//serveur/partage/docs")), QStringLiteral("serveur"));
    EXPECT_EQ(Network::NetworkHostOf(QStringLiteral("//serveur")), QStringLiteral("serveur"));
    // A path without two leading separators, and an empty one, give no host.
    EXPECT_EQ(Network::NetworkHostOf(QStringLiteral("/home/alice/docs")), QString());
    EXPECT_EQ(Network::NetworkHostOf(QString()), QString());
}

TEST(NoStoredConnections, AComputerThatDoesNotExistDoesNotAnswer)
{
    Network::NoStoredConnections network;
    EXPECT_FALSE(network.NetworkHostReachable(QString()));
    // The `.invalid` domain is reserved and never resolves, so this name cannot answer.
    EXPECT_FALSE(network.NetworkHostReachable(QStringLiteral("nom-inconnu.invalid")));
}
