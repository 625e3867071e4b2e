// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QLocale>
#include <QString>

#include "backup/RunEvents.h"
#include "core/MessageLabels.h"

namespace Backup {

// What a run's byte counts tell after some time: how much of how much, how
// fast, and how long is left once the total is known.
struct ProgressFigures
{
    qint64 bytesDone = 0;
    std::optional<qint64> bytesTotal; // once the listing is done
    qint64 bytesPerSecond = 0;        // 0 until a second has passed
    std::optional<qint64> secondsLeft;

    bool operator==(const ProgressFigures &) const = default;
};

ProgressFigures measureProgress(const RunProgress &progress, qint64 elapsedMs);

// "12,3 Mo sur 45,6 Mo · 3,2 Mo/s · reste 0:10", sizes in the locale's words.
QString progressText(const ProgressFigures &figures, const Core::MessageLabels &texts,
                     const QLocale &locale = QLocale());

} // namespace Backup
