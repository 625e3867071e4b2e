// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "network/SharePath.h"

#include <cerrno>
#include <gtest/gtest.h>

#include "platform/GioNetworkShares.h"
#include "platform/GioObjects.h"
#include "support/QtPrinters.h"
#include "support/RecordingShares.h"

namespace {

// Tests splitting "//host/share/rest" folders into host and share, and mapping them to the folders
// where the desktop mounted the share. It also tests turning a GIO mount error into a MountResult.
// RecordingShares plays the desktop through its mounted map from smb URL to local folder.
// Platform::GioNetworkShares is exercised for real with a host that cannot exist.
TEST(SharePath, TheComputerAndTheShareOfANetworkFolder)
{
    // A host alone gives an empty share. A local path or an empty text gives neither a host nor a
    // share.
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
        EXPECT_EQ(Network::networkHostOf(c.folder), c.host) << c.folder.toStdString();
        EXPECT_EQ(Network::networkShareOf(c.folder), c.share) << c.folder.toStdString();
    }
}

TEST(SharePath, ANetworkFolderIsWhereTheDesktopMountedItsShare)
{
    RecordingShares shares;
    const QString mounted = QStringLiteral("/run/user/1000/gvfs/le partage");
    shares.mounted[QStringLiteral("smb://srv/mes docs/")] = mounted;
    // Mounting the computer alone makes computerBrowsed true below, yet localFolder("//srv") must
    // stay empty.
    shares.mounted[QStringLiteral("smb://srv/")] = QStringLiteral("/run/user/1000/gvfs/srv");

    EXPECT_EQ(Network::localFolder(QStringLiteral("//SRV/Mes docs/sauvegardes"), shares),
              mounted + QStringLiteral("/sauvegardes"));
    EXPECT_EQ(Network::localFolder(QStringLiteral("//srv/mes docs"), shares), mounted);
    // A share of a browsed computer that is not itself mounted has no local folder.
    EXPECT_EQ(Network::localFolder(QStringLiteral("//srv/autre/sauvegardes"), shares), QString());
    // A computer alone is no place to write in, even while its shares are browsed.
    EXPECT_EQ(Network::localFolder(QStringLiteral("//srv"), shares), QString());
    // A path that is not a network folder comes back unchanged.
    EXPECT_EQ(Network::localFolder(QStringLiteral("/home/alice"), shares), QStringLiteral("/home/alice"));

    EXPECT_TRUE(Network::computerBrowsed(QStringLiteral("SRV"), shares));
    // "srv2" must not match the browsed "srv" by prefix.
    EXPECT_FALSE(Network::computerBrowsed(QStringLiteral("srv2"), shares));
}

TEST(SharePath, AShareNobodyMountedHasNoLocalFolder)
{
    // The .invalid domain never resolves, so no mount of it can exist on any machine.
    const Platform::GioNetworkShares shares;
    EXPECT_EQ(shares.mountedFolder(QStringLiteral("smb://serveur.invalid/partage/")), QString());
    EXPECT_EQ(Network::localFolder(QStringLiteral("//serveur.invalid/partage/sauvegardes"), shares),
              QString());
    EXPECT_EQ(Network::localFolder(QStringLiteral("/home/alice"), shares), QStringLiteral("/home/alice"));
}

TEST(GioNetworkShares, TheOutcomeOfAMountFromGiosError)
{
    using Outcome = Platform::MountResult::Outcome;
    // GVfs's Samba backend words what it meets after a plain failure.
    const auto plain = [](int number) {
        // The expected text is built from g_strerror of the same number, so the cases match
        // whatever wording the system gives.
        return QStringLiteral("Failed to mount Windows share: ") + QString::fromUtf8(g_strerror(number));
    };
    // Most codes decide the outcome alone. For G_IO_ERROR_FAILED the message text decides it:
    // ENOENT means ShareUnknown, EACCES LoginRefused, ECONNREFUSED HostUnreachable and EIO Failed.
    // A cancelled retry (FAILED_HANDLED with askedAgain) counts as LoginRefused.
    const struct
    {
        int code; // in GIO's own errors; -1: none
        QString message;
        bool askedAgain;
        Outcome outcome;
    } cases[] = {
        {-1, {}, false, Outcome::Mounted},
        {G_IO_ERROR_ALREADY_MOUNTED, QStringLiteral("déjà là"), false, Outcome::AlreadyMounted},
        {G_IO_ERROR_NOT_FOUND, QStringLiteral("nulle part"), false, Outcome::ShareUnknown},
        {G_IO_ERROR_PERMISSION_DENIED, QStringLiteral("refusé"), false, Outcome::LoginRefused},
        {G_IO_ERROR_FAILED_HANDLED, QStringLiteral("abandonné"), true, Outcome::LoginRefused},
        {G_IO_ERROR_CONNECTION_REFUSED, QStringLiteral("fermé"), false, Outcome::HostUnreachable},
        {G_IO_ERROR_HOST_NOT_FOUND, QStringLiteral("inconnu"), false, Outcome::HostUnreachable},
        {G_IO_ERROR_TIMED_OUT, QStringLiteral("trop long"), false, Outcome::HostUnreachable},
        {G_IO_ERROR_FAILED, plain(ENOENT), false, Outcome::ShareUnknown},
        {G_IO_ERROR_FAILED, plain(EACCES), false, Outcome::LoginRefused},
        {G_IO_ERROR_FAILED, plain(ECONNREFUSED), false, Outcome::HostUnreachable},
        {G_IO_ERROR_FAILED, plain(EIO), false, Outcome::Failed},
    };
    for (const auto &c : cases) {
        // A null error stands for success, and the result must then be Mounted with an empty
        // detail.
        GError *error =
            c.code < 0 ? nullptr : g_error_new_literal(G_IO_ERROR, c.code, c.message.toUtf8().constData());
        const Platform::MountResult result = Platform::GioNetworkShares::mountResultOf(error, c.askedAgain);
        EXPECT_EQ(result.outcome, c.outcome) << c.code << ' ' << c.message.toStdString();
        // The message is handed back unchanged as detail in every case.
        EXPECT_EQ(result.detail, c.message) << c.code;
        if (error)
            g_error_free(error);
    }
}

} // namespace
