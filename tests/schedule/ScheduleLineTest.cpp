// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleLine.h"

#include <gtest/gtest.h>

using Schedule::ScheduleLine;

// The thirteen fields, each ending with "|", are minute, hour, seven day flags, source, filter,
// target and subfolder flag. toText gives back the same text.
TEST(ScheduleLine, ReadsTheThirteenFieldsAndWritesThemBack)
{
    const QString text = QStringLiteral("5|12|1|0|0|0|0|0|1|C:\\Data|*.*|E: - CLE USB - 402|1|");
    // In this text the first and last day flags are "1" and are read as days[0] and days[6].
    const ScheduleLine line = ScheduleLine::fromText(text);
    EXPECT_EQ(line.minute, QStringLiteral("5"));
    EXPECT_EQ(line.hour, QStringLiteral("12"));
    EXPECT_EQ(line.days[0], QStringLiteral("1"));
    EXPECT_EQ(line.days[6], QStringLiteral("1"));
    EXPECT_EQ(line.source, QStringLiteral("C:\\Data"));
    EXPECT_EQ(line.filter, QStringLiteral("*.*"));
    EXPECT_EQ(line.target, QStringLiteral("E: - CLE USB - 402"));
    EXPECT_EQ(line.subfolders, QStringLiteral("1"));
    EXPECT_EQ(line.toText(), text);
}

// A field counts only when a "|" follows it. The missing fields read as empty texts, and a field
// past the thirteenth that is not the planning mark is dropped.
TEST(ScheduleLine, ShortLinesReadAsEmptyFieldsAndExtraTextIsIgnored)
{
    const ScheduleLine oneField = ScheduleLine::fromText(QStringLiteral("x|"));
    EXPECT_EQ(oneField.minute, QStringLiteral("x"));
    EXPECT_TRUE(oneField.source.isEmpty());
    EXPECT_TRUE(oneField.target.isEmpty());
    EXPECT_TRUE(oneField.filter.isEmpty());

    // No terminator after the source: it is not a field.
    EXPECT_TRUE(ScheduleLine::fromText(QStringLiteral("0|0|0|0|0|0|0|0|0|/home/a")).source.isEmpty());

    const ScheduleLine longer =
        ScheduleLine::fromText(QStringLiteral("0|0|0|0|0|0|0|0|0|/a|*.*|/b|0|extra|"));
    // The fourteenth field "extra" is not the mark, so toText leaves it out.
    EXPECT_EQ(longer.toText(), QStringLiteral("0|0|0|0|0|0|0|0|0|/a|*.*|/b|0|"));
}

// planned is set only when the fourteenth field is exactly "horloge", and toText writes the mark
// back.
TEST(ScheduleLine, PlanningMarkIsAFourteenthFieldOlderLinesNeverHold)
{
    const QString text = QStringLiteral("30|12|1|0|0|0|0|0|0|/a|*.*|/b|1|horloge|");
    const ScheduleLine planned = ScheduleLine::fromText(text);
    EXPECT_TRUE(planned.planned);
    EXPECT_EQ(planned.toText(), text);

    EXPECT_FALSE(ScheduleLine::fromText(QStringLiteral("1|0|0|0|0|0|0|0|0|/a|*.*|/b|1|")).planned);
    // The match is case-sensitive, so "Horloge" does not count.
    EXPECT_FALSE(ScheduleLine::fromText(QStringLiteral("1|0|0|0|0|0|0|0|0|/a|*.*|/b|1|Horloge|")).planned);
    // The mark must sit in its own field: a target that says it is not enough.
    EXPECT_FALSE(ScheduleLine::fromText(QStringLiteral("1|0|0|0|0|0|0|0|0|/a|*.*|horloge|1|")).planned);
}

// lineNumberText pads with zeros to three digits and leaves longer numbers whole: 12 gives "012",
// 1000 gives "1000".
TEST(ScheduleLine, LineNumbersHaveAtLeastThreeDigits)
{
    const std::pair<int, const char *> cases[] = {
        {0, "000"}, {1, "001"}, {12, "012"}, {123, "123"}, {1000, "1000"}};
    for (const auto &[number, text] : cases)
        EXPECT_EQ(Schedule::lineNumberText(number), QString::fromLatin1(text)) << number;
}
