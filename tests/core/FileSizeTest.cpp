// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileSize.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// The file is matched by an exact name or by a pattern. Where nothing matches, or the path is a
// folder, the result is 0 rather than an error.
TEST(FileSizeOf, FindsAFileByNameOrPattern)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("cron-qv.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();

    EXPECT_EQ(Core::FileSizeOf(dir.filePath(QStringLiteral("cron-qv.dat"))), 5);
    // "*" stands for any run of characters, here "qv".
    EXPECT_EQ(Core::FileSizeOf(dir.filePath(QStringLiteral("cron-*.dat"))), 5);
    // The match ignores case, and "?" stands for one character.
    EXPECT_EQ(Core::FileSizeOf(dir.filePath(QStringLiteral("CRON-QV.D?T"))), 5);
    EXPECT_EQ(Core::FileSizeOf(dir.filePath(QStringLiteral("*.ini"))), 0);
    // An absent file gives 0, the same result as a pattern that matches nothing.
    EXPECT_EQ(Core::FileSizeOf(dir.filePath(QStringLiteral("absent.dat"))), 0);
    EXPECT_EQ(Core::FileSizeOf(dir.path()), 0); // a folder is not a file
}
