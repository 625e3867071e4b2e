// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/MessageLabels.h"

namespace Schedule::Messages {

// The line format has no escape for its field terminator.
inline constexpr Core::Message TerminatorRefused{
    "editorTerminatorRefused",
    "La source, le filtre et la cible d'une sauvegarde ne peuvent pas contenir le caractère « | »."};
// No day and an interval of 0 minutes: the clock would never run the line.
inline constexpr Core::Message NoFrequency{"editorNoFrequency", "Indiquer la fréquence de la sauvegarde."};

inline constexpr std::array All{TerminatorRefused, NoFrequency};

} // namespace Schedule::Messages
