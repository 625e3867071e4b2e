// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleRow.h"

#include <gtest/gtest.h>

TEST(ScheduleRow, ComparesIgnoringTheCaseOfAsciiLettersOnly)
{
    using Schedule::ScheduleRow;
    EXPECT_EQ(ScheduleRow::compareTexts(QStringLiteral("Data"), QStringLiteral("dATA")), 0);
    EXPECT_LT(ScheduleRow::compareTexts(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
    EXPECT_LT(ScheduleRow::compareTexts(QStringLiteral("a"), QStringLiteral("B")), 0);
    EXPECT_LT(ScheduleRow::compareTexts(QStringLiteral("ab"), QStringLiteral("AbC")), 0);
    // "Z" compares as "z" (0x7A), so "_" (0x5F) comes first although it follows "Z" (0x5A).
    EXPECT_LT(ScheduleRow::compareTexts(QStringLiteral("_"), QStringLiteral("Z")), 0);
    // Accented letters are not folded: "É" (0xC9) comes after "f" and differs from "é".
    EXPECT_GT(ScheduleRow::compareTexts(QStringLiteral("É"), QStringLiteral("f")), 0);
    EXPECT_NE(ScheduleRow::compareTexts(QStringLiteral("É"), QStringLiteral("é")), 0);
}
