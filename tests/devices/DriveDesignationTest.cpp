#include "devices/DriveDesignation.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

TEST(DriveDesignation, ADeviceEntryGivesItsMountPointAndAnyOtherTargetIsTakenWhole)
{
    const struct
    {
        const char *target;
        const char *folder;
    } cases[] = {
        {"/media/alice/CLE\\040USB - CLE USB - 402", "/media/alice/CLE USB"},
        {"/media/alice/X - ", "/media/alice/X"},
        {"/media/alice/X -  - 0", "/media/alice/X"},
        {"/media/a\\011b\\012c\\134d - L - 1", "/media/a\tb\nc\\d"},
        // An escape the mount table does not write stays as it is.
        {"/media/a\\041b - L - 1", "/media/a\\041b"},
        // Folders typed by the user: a blank does not cut them.
        {"/home/alice/Mes sauvegardes", "/home/alice/Mes sauvegardes"},
        {"/mnt/disque", "/mnt/disque"},
        {"/home/alice/Sauvegardes - 2024", "/home/alice/Sauvegardes - 2024"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Devices::DriveDesignation(QString::fromUtf8(c.target)), QString::fromUtf8(c.folder))
            << c.target;
}
