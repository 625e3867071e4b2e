// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Fields.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

namespace {

struct FieldCase
{
    const char *text;
    char separator;
    int k;
    const char *expected;
};

class FieldAtTest : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(FieldAtTest, TakesTheTerminatedField)
{
    const FieldCase c = GetParam();
    EXPECT_EQ(Core::FieldAt(QString::fromUtf8(c.text), QLatin1Char(c.separator), c.k),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldAtTest,
    ::testing::Values(FieldCase{"a|b|c|", '|', 1, "a"}, FieldCase{"a|b|c|", '|', 3, "c"},
                      FieldCase{"a|b|c|", '|', 4, ""}, // past the last field
                      FieldCase{"a|b|c", '|', 3, ""},  // text after the last separator is no field
                      FieldCase{"a||c|", '|', 2, ""}, FieldCase{"", '|', 1, ""},
                      FieldCase{"E: - CLE - 402", ' ', 1, "E:"}, // the drive designation of a device entry
                      FieldCase{"E:", ' ', 1, ""}, FieldCase{"x|", '|', 0, ""},
                      FieldCase{"\\\\serveur\\partage\\", '\\', 3, "serveur"}));

} // namespace
