// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/PacedIndicators.h"

#include <gtest/gtest.h>
#include <memory>

#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace {

// A burst of changes shows its first at once and its last soon after; the texts in between are
// never even made.
TEST(PacedIndicatorsTest, ABurstShowsItsFirstAtOnceAndItsLastSoonAfter)
{
    Backup::PacedIndicators paced;
    QLabel label;
    QProgressBar bar;
    int made = 0;
    for (int i = 1; i <= 1000; ++i) {
        paced.setText(&label, [i, &made] {
            ++made;
            return QString::number(i);
        });
        paced.setValue(&bar, i % 100);
    }
    EXPECT_EQ(label.text(), QStringLiteral("1"));
    EXPECT_EQ(bar.value(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return label.text() == QStringLiteral("1000"); }, 2000));
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(made, 2);
}

// At the end of a job what waits shows at once, and nothing changes the controls afterwards, even
// one that is gone.
TEST(PacedIndicatorsTest, FlushShowsWhatWaitsAndLeavesNothingBehind)
{
    Backup::PacedIndicators paced;
    QLabel label;
    auto gone = std::make_unique<QLabel>();
    paced.setText(&label, [] { return QStringLiteral("premier"); });
    paced.setText(&label, [] { return QStringLiteral("dernier"); });
    paced.setText(gone.get(), [] { return QStringLiteral("a"); });
    paced.setText(gone.get(), [] { return QStringLiteral("b"); });
    gone.reset();
    paced.flush();
    EXPECT_EQ(label.text(), QStringLiteral("dernier"));
    label.setText(QStringLiteral("remis"));
    QTest::qWait(250);
    EXPECT_EQ(label.text(), QStringLiteral("remis"));
}

} // namespace
