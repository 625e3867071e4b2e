// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ProgressMeasure.h"

#include <gtest/gtest.h>

using Backup::measureProgress;
using Backup::progressText;
using Backup::RunProgress;

namespace {

// Sizes in the C locale's words, speed over the time since the scan started, time left once the
// total is known.
TEST(ProgressMeasure, BytesSpeedAndTimeLeftInWords)
{
    const QLocale c(QLocale::C);
    const qint64 mb = 1000 * 1000;
    const struct
    {
        RunProgress progress;
        qint64 elapsedMs;
        const char *text;
    } cases[] = {
        {{1, 2 * mb, 1, 2 * mb, false}, 500, "2.0 MB (fichiers en cours de liste)"},
        {{1, 2 * mb, 3, 8 * mb, false}, 2000, "2.0 MB (fichiers en cours de liste) · 1.0 MB/s"},
        {{3, 2 * mb, 9, 8 * mb, true}, 2000, "2.0 MB sur 8.0 MB · 1.0 MB/s · reste 0:06"},
        {{3, 2 * mb, 9, 8 * mb, true}, 900, "2.0 MB sur 8.0 MB"},
        {{9, 8 * mb, 9, 8 * mb, true}, 4000, "8.0 MB sur 8.0 MB · 2.0 MB/s · reste 0:00"},
        {{1, 1000, 9, 3'700'000, true}, 1000, "1.0 kB sur 3.7 MB · 1.0 kB/s · reste 1:01:39"},
    };
    for (const auto &c_ : cases) {
        EXPECT_EQ(progressText(measureProgress(c_.progress, c_.elapsedMs), {}, c), QString::fromUtf8(c_.text))
            << c_.text;
    }
}

} // namespace
