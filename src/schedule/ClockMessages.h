// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/MessageLabels.h"

namespace Schedule::ClockMessages {

// %1: the planned time (hh:mm), %2: the folder of the device that was away.
inline constexpr Core::Message Missed{
    "clockMissed", "La sauvegarde programmée à %1 n'a pas pu se faire : cible non présente %2"};

inline constexpr std::array All{Missed};

} // namespace Schedule::ClockMessages
