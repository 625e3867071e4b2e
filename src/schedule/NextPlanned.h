// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QDateTime>

#include "schedule/ScheduleLine.h"

namespace Schedule {

// The first whole minute after `after` at which the clock would start one of
// the planned lines, by the clock's own rules; none when no line is planned.
std::optional<QDateTime> nextPlannedTime(const LoadedLines &lines, const QDateTime &after);

} // namespace Schedule
