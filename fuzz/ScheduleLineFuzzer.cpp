// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a line of cron-qv.dat: read without a crash, and a line read
// and written again reads the same.
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "schedule/ScheduleLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const Schedule::ScheduleLine line = Schedule::ScheduleLine::fromText(text);
    const QString written = line.toText();
    if (Schedule::ScheduleLine::fromText(written).toText() != written)
        std::abort();
    return 0;
}
