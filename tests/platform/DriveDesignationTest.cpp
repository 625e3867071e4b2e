// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DriveDesignation.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

TEST(driveFolder, FirstWordOfADeviceEntryElseTheWholeTarget)
{
    struct Case
    {
        const char *target;
        const char *folder;
    } cases[] = {
        {"/media/alice/CLE\\040USB - CLE USB - 402", "/media/alice/CLE USB"},
        {"/media/alice/X -  - 77", "/media/alice/X"}, // no label
        {"/media/alice/X - ", "/media/alice/X"},      // volume information unreadable
        {"/run/media/bob/a\\134b - A - B - 4294967295", "/run/media/bob/a\\b"}, // a label holding " - "
        {"/home/alice/Mes sauvegardes", "/home/alice/Mes sauvegardes"},         // a folder typed by the user
        {"/srv/backup", "/srv/backup"},
        {"/home/alice/a - b", "/home/alice/a - b"}, // ends in no serial number: a folder
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Platform::driveFolder(QString::fromUtf8(c.target)), QString::fromUtf8(c.folder))
            << c.target;
}

TEST(readableTarget, AnEntryReadsWithItsMountPointUnescapedAnyOtherTextAsItStands)
{
    struct Case
    {
        const char *target;
        const char *readable;
    } cases[] = {
        {"/media/alice/CLE\\040USB - CLE USB - 402", "/media/alice/CLE USB - CLE USB - 402"},
        {"/media/alice/a\\011b\\134c - L - 1", "/media/alice/a\tb\\c - L - 1"},
        {"/media/alice/Mes\\040photos - ", "/media/alice/Mes photos - "}, // short form
        {"/media/alice/X -  - 77", "/media/alice/X -  - 77"},
        {"/home/alice/a\\040b", "/home/alice/a\\040b"}, // a typed folder is no entry: left alone
        {"Choisir votre clé USB, disque USB ect....", "Choisir votre clé USB, disque USB ect...."},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Platform::readableTarget(QString::fromUtf8(c.target)), QString::fromUtf8(c.readable))
            << c.target;
}
