// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateText.h"

#include <gtest/gtest.h>

// A single-digit month, day, hour, minute or second gets a leading zero, so 1 December 2026 gives
// 20261201 and 9:05:07 gives 09:05:07.
TEST(DateText, PadsEveryPart)
{
    EXPECT_EQ(Core::DateStamp(QDate(2024, 3, 15)), QStringLiteral("20240315"));
    EXPECT_EQ(Core::DateStamp(QDate(2026, 12, 1)), QStringLiteral("20261201"));
    EXPECT_EQ(Core::TimeText(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
    EXPECT_EQ(Core::TimeText(QTime(23, 59, 0)), QStringLiteral("23:59:00"));
}
