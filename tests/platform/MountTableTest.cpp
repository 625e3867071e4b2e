// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MountTable.h"

#include <gtest/gtest.h>

#include "platform/LinuxVolumeMonitor.h"
#include "platform/VolumeIdentity.h"
#include "support/QtPrinters.h"

using Platform::MountEntry;

TEST(MountTable, ReadsTheFieldsAroundTheOptionalOnes)
{
    // The first line has no optional fields; the second has two, shared:7 and master:1, before the
    // lone dash; the garbage line cannot be split into fields.
    const QByteArray content = "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
                               "46 28 8:17 / /media/alice/CLE\\040USB rw,nosuid shared:7 master:1 - vfat "
                               "/dev/sdb1 rw,uid=1000\n"
                               "garbage\n";
    const QList<MountEntry> entries = Platform::parseMountTable(content);
    // The garbage line is dropped rather than failing the whole parse, so only two entries come
    // back.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(1).id, 46);
    // The device field 8:17 splits at the colon into major 8 and minor 17.
    EXPECT_EQ(entries.at(1).major, 8u);
    EXPECT_EQ(entries.at(1).minor, 17u);
    // The table writes a space as \040, and the parser turns it back into a space.
    EXPECT_EQ(entries.at(1).mountPoint, QStringLiteral("/media/alice/CLE USB")); // unescaped
    EXPECT_EQ(entries.at(1).fileSystem, QStringLiteral("vfat"));
    // The file system and source are read after the dash, however many optional fields came before
    // it.
    EXPECT_EQ(entries.at(1).source, QStringLiteral("/dev/sdb1"));
}

TEST(MountTable, EscapesTheFourCharactersOfTheTableAndBack)
{
    const QString folder = QStringLiteral("/media/a b\tc\nd\\e/clé");
    const QString escaped = Platform::escapeMountPath(folder);
    // Each of the four characters becomes a backslash and three octal digits: space \040, tab
    // \011, newline \012, backslash \134; the non-ASCII é is left as it is.
    EXPECT_EQ(escaped, QStringLiteral("/media/a\\040b\\011c\\012d\\134e/clé"));
    EXPECT_EQ(Platform::unescapeMountPath(escaped), folder);
    // A backslash that starts no escape stays as it is.
    EXPECT_EQ(Platform::unescapeMountPath(QStringLiteral("/x\\9y\\04")), QStringLiteral("/x\\9y\\04"));
}

TEST(VolumeIdentity, SerialNumbersAsWindowsShowsThem)
{
    // Expected serials from the rows: vfat and exfat read the hex digits without the dash, ntfs
    // keeps the last eight of its sixteen, ext4 takes the first group, and empty or non-hex text
    // gives 0.
    struct Case
    {
        const char *uuid;
        const char *fileSystem;
        quint32 serial;
    } cases[] = {
        {"ABCD-1234", "vfat", 0xABCD1234u},
        {"0C1E-5F20", "exfat", 0x0C1E5F20u},
        {"1C2A3B4C5D6E7F80", "ntfs", 0x5D6E7F80u},
        {"3e6be9de-8139-11d1-9106-a43f08d823a6", "ext4", 0x3e6be9deu},
        {"", "vfat", 0},
        {"zz-top", "vfat", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Platform::serialFromUuid(QString::fromLatin1(c.uuid), QString::fromLatin1(c.fileSystem)),
                  c.serial)
            << c.uuid;
}

// A mount counts as an arrival only under the /media or /run/media folders; /mediafolder shows
// that the prefix must end at a slash.
TEST(LinuxVolumeMonitor, WhichMountsAreArrivalsAndTheirFlags)
{
    struct Case
    {
        const char *mountPoint;
        const char *fileSystem;
        bool arrival;
        // nfs4 and cifs carry the Network flag and iso9660 carries MediaChange; the other file
        // systems carry none.
        int flags;
    } cases[] = {
        {"/media/alice/CLE", "tmpfs", true, 0},
        {"/run/media/alice/CLE", "tmpfs", true, 0},
        {"/media/alice/share", "nfs4", true, Platform::VolumeArrival::Network},
        {"/media/alice/share", "cifs", true, Platform::VolumeArrival::Network},
        {"/media/cdrom", "iso9660", true, Platform::VolumeArrival::MediaChange},
        {"/mnt/data", "tmpfs", false, 0},
        {"/mediafolder", "tmpfs", false, 0},
    };
    for (const Case &c : cases) {
        MountEntry mount;
        mount.mountPoint = QString::fromLatin1(c.mountPoint);
        mount.fileSystem = QString::fromLatin1(c.fileSystem);
        // A source of none is no block device, so no volume information can be read.
        mount.source = QStringLiteral("none");
        const auto arrival = Platform::LinuxVolumeMonitor::arrivalOf(mount);
        ASSERT_EQ(arrival.has_value(), c.arrival) << c.mountPoint << ' ' << c.fileSystem;
        if (!arrival)
            continue;
        EXPECT_EQ(arrival->designation, mount.mountPoint);
        EXPECT_EQ(arrival->flags, c.flags) << c.mountPoint << ' ' << c.fileSystem;
        EXPECT_FALSE(arrival->hasInformation) << "no block device, no volume information";
    }
}
