// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/TextFile.h"
#include "support/TempHome.h"

// Tests Platform::ensureDataFolder under a throwaway home from TempHome, whose dataFolder() is the
// expected path. The folder must be created even when ~/.local is gone, and calling it again must
// still succeed. An existing folder made readable by everyone must become owner-only, along with
// its plain files. A symbolic link and its target outside the folder must be left as they were.
// Files written there later must be owner-only whatever the umask.
TEST(DataFolder, IsMadeEvenWhereTheUserDataFolderIsMissing)
{
    TempHome home;
    ASSERT_TRUE(QDir(home.path() + QStringLiteral("/.local")).removeRecursively());

    EXPECT_EQ(Platform::DataFolder(), home.dataFolder());
    EXPECT_TRUE(Platform::ensureDataFolder());
    EXPECT_TRUE(QFileInfo(home.dataFolder()).isDir());
    EXPECT_TRUE(Platform::ensureDataFolder()); // already there
}

namespace {

// ReadUser and WriteUser describe the running user's access, which equals the owner's for files
// the test made. Folders also need execute to be entered. So ownerOnly(true) is mode 0700 and
// ownerOnly(false) is 0600.
QFileDevice::Permissions ownerOnly(bool folder)
{
    QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    if (folder)
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    return permissions;
}

} // namespace

TEST(DataFolder, AnEarlierInstallBecomesPrivateAndNewFilesArePrivate)
{
    TempHome home;
    const QString folder = home.dataFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    // Files at 0644 and the folder at 0755 stand in for an earlier install.
    const auto everyoneReads =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(folder, everyoneReads | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                  QFileDevice::ExeOther));
    for (const char *name : {"serie.ini", "cron-qv.dat", "reseau.ini", "20240315.log"}) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        Core::TextFile::writeLines(path, {QStringLiteral("x")});
        ASSERT_TRUE(QFile::setPermissions(path, everyoneReads));
    }
    // A link in the folder is left alone, and what it points to with it.
    QTemporaryDir outside;
    const QString shared = outside.filePath(QStringLiteral("partagé.txt"));
    Core::TextFile::writeLines(shared, {QStringLiteral("x")});
    ASSERT_TRUE(QFile::setPermissions(shared, everyoneReads));
    ASSERT_TRUE(QFile::link(shared, folder + QStringLiteral("/lien")));

    EXPECT_TRUE(Platform::ensureDataFolder());
    EXPECT_EQ(QFile::permissions(folder), ownerOnly(true));
    // NoSymLinks skips the link, so only the test's plain files must now be 0600.
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks))
        EXPECT_EQ(file.permissions(), ownerOnly(false)) << file.fileName().toStdString();
    // The outside file keeps 0644, seen with the User bits because the test owns it.
    EXPECT_EQ(QFile::permissions(shared), everyoneReads | QFileDevice::ReadUser | QFileDevice::WriteUser);

    // Files the program makes there from now on are private whatever the umask.
    const mode_t previous = ::umask(022);
    Core::TextFile::writeLines(folder + QStringLiteral("/nouveau.dat"), {QStringLiteral("x")});
    Core::TextFile::appendLine(folder + QStringLiteral("/20240316.log"), QStringLiteral("x"));
    ::umask(previous);
    EXPECT_EQ(QFile::permissions(folder + QStringLiteral("/nouveau.dat")), ownerOnly(false));
    EXPECT_EQ(QFile::permissions(folder + QStringLiteral("/20240316.log")), ownerOnly(false));
}
