// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShellFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/QtPrinters.h"
#include "support/TempHome.h"

using namespace Platform;

TEST(SpecialFolders, FollowTheXdgFoldersOfTheUser)
{
    TempHome home;
    // With no XDG variables set, these folders fall back to their defaults under the home folder.
    EXPECT_EQ(SpecialFolderPath(Csidl::AppData), home.path() + QStringLiteral("/.local/share"));
    EXPECT_EQ(SpecialFolderPath(Csidl::Personal), home.path() + QStringLiteral("/Documents"));

    qputenv("XDG_DATA_HOME", "/srv/donnees/");
    // The trailing slash of the variable is dropped.
    EXPECT_EQ(SpecialFolderPath(Csidl::AppData), QStringLiteral("/srv/donnees"));
    qputenv("XDG_DATA_HOME", "relatif"); // not absolute: ignored, as XDG says
    EXPECT_EQ(SpecialFolderPath(Csidl::AppData), home.path() + QStringLiteral("/.local/share"));

    QDir().mkpath(home.path() + QStringLiteral("/.config"));
    QFile dirs(home.path() + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // The comment line is skipped, $HOME is expanded, and an absolute path is used as written.
    dirs.write("# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Mes "
               "documents\"\nXDG_MUSIC_DIR=\"/data/Musique\"\n");
    dirs.close();
    EXPECT_EQ(SpecialFolderPath(Csidl::Personal), home.path() + QStringLiteral("/Mes documents"));
    EXPECT_EQ(SpecialFolderPath(Csidl::MyMusic), QStringLiteral("/data/Musique"));
    // A folder the file does not name falls back to its default under the home folder.
    EXPECT_EQ(SpecialFolderPath(Csidl::MyVideo), home.path() + QStringLiteral("/Videos"));

    EXPECT_TRUE(SpecialFolderPath(7).isEmpty()); // a number with no folder here
    // No path that comes back ends in a slash, whether or not the number has a folder.
    for (int csidl : {0, 5, 6, 13, 14, 20, 21, 26, 32, 33, 34, 39})
        EXPECT_FALSE(SpecialFolderPath(csidl).endsWith(QLatin1Char('/'))) << csidl;
}
