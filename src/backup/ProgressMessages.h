// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/MessageLabels.h"

// The words of a backup's progress, in the window and in the prompt alike.
namespace Backup::ProgressMessages {

// The two bars, whole backup first; %p is the bar's percentage.
inline constexpr Core::Message WholeBar{"progressWholeBar", "Sauvegarde : %p %"};
inline constexpr Core::Message FileBar{"progressFileBar", "Fichier : %p %"};
// %1 and %2: sizes.
inline constexpr Core::Message BytesOfTotal{"progressBytesOfTotal", "%1 sur %2"};
inline constexpr Core::Message BytesListing{"progressBytesListing", "%1 (fichiers en cours de liste)"};
// %1: a size.
inline constexpr Core::Message Speed{"progressSpeed", "%1/s"};
// %1: a duration.
inline constexpr Core::Message TimeLeft{"progressTimeLeft", "reste %1"};

inline constexpr std::array All{WholeBar, FileBar, BytesOfTotal, BytesListing, Speed, TimeLeft};

} // namespace Backup::ProgressMessages
