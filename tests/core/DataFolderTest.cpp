/*
 * Checks that the data folder path lies under the temporary home and that creating it succeeds
 * even after the whole .local tree has been removed. A second call on the existing folder must
 * also report success.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/DataFolder.h"
#include "support/TempHome.h"

TEST(DataFolder, IsMadeEvenWhereTheUserDataFolderIsMissing)
{
    TempHome home;
    ASSERT_TRUE(QDir(home.path() + QStringLiteral("/.local")).removeRecursively());

    // The path is expected to match the temporary home's folder before anything is created, so
    // working out the path never needs the folder to exist.
    EXPECT_EQ(Core::DataFolder(), home.dataFolder());
    EXPECT_TRUE(Core::EnsureDataFolder());
    EXPECT_TRUE(QFileInfo(home.dataFolder()).isDir());
    EXPECT_TRUE(Core::EnsureDataFolder()); // already there
}
