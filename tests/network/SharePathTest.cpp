// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "network/SharePath.h"

#include <cerrno>
#include <gtest/gtest.h>

#include <QDir>

#include "platform/GioNetworkShares.h"
#include "platform/GioObjects.h"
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
        EXPECT_EQ(Network::networkHostOf(c.folder), c.host) << c.folder.toStdString();
        EXPECT_EQ(Network::networkShareOf(c.folder), c.share) << c.folder.toStdString();
    }
}

TEST(SharePath, ANetworkFolderIsWhereTheDesktopMountedItsShare)
{
    TempHome home;
    const QString gvfs = home.path() + QStringLiteral("/run/gvfs");
    ASSERT_EQ(Network::gvfsFolder(), gvfs);
    const QString mounted = gvfs + QStringLiteral("/smb-share:server=srv,share=mes%20docs,user=bob");
    ASSERT_TRUE(QDir().mkpath(mounted + QStringLiteral("/sauvegardes")));
    QDir().mkpath(gvfs + QStringLiteral("/smb-share:server=srv2,share=mes%20docs"));

    EXPECT_EQ(Network::localFolder(QStringLiteral("//SRV/Mes docs/sauvegardes")),
              mounted + QStringLiteral("/sauvegardes"));
    EXPECT_EQ(Network::localFolder(QStringLiteral("//srv/mes docs")), mounted);
    EXPECT_EQ(Network::localFolder(QStringLiteral("//srv/autre/sauvegardes")), QString());
    EXPECT_EQ(Network::localFolder(QStringLiteral("//srv")), QString());
    EXPECT_EQ(Network::localFolder(QStringLiteral("/home/alice")), QStringLiteral("/home/alice"));
}

TEST(GioNetworkShares, TheOutcomeOfAMountFromGiosError)
{
    using Outcome = Platform::MountResult::Outcome;
    // GVfs's Samba backend words what it meets after a plain failure.
    const auto plain = [](int number) {
        return QStringLiteral("Failed to mount Windows share: ") + QString::fromUtf8(g_strerror(number));
    };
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
        GError *error =
            c.code < 0 ? nullptr : g_error_new_literal(G_IO_ERROR, c.code, c.message.toUtf8().constData());
        const Platform::MountResult result = Platform::GioNetworkShares::mountResultOf(error, c.askedAgain);
        EXPECT_EQ(result.outcome, c.outcome) << c.code << ' ' << c.message.toStdString();
        EXPECT_EQ(result.detail, c.message) << c.code;
        if (error)
            g_error_free(error);
    }
}

} // namespace
