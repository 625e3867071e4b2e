// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/MessageLabels.h"

// What the tray tells of the backups while none runs.
namespace Ui::StatusMessages {

// %1: when and how it ended, %2: its source.
inline constexpr Core::Message LastBackup{"statusLastBackup", "Dernière sauvegarde : %1, %2"};
inline constexpr Core::Message NoBackupYet{"statusNoBackupYet", "Aucune sauvegarde faite pour l'instant"};
// %1: the day and time.
inline constexpr Core::Message NextPlanned{"statusNextPlanned", "Prochaine sauvegarde programmée : %1"};
inline constexpr Core::Message NothingPlanned{"statusNothingPlanned", "Aucune sauvegarde programmée"};
inline constexpr Core::Message FailedSinceSeen{"statusFailedSinceSeen",
                                               "Une sauvegarde a échoué depuis votre dernier passage"};

inline constexpr std::array All{LastBackup, NoBackupYet, NextPlanned, NothingPlanned, FailedSinceSeen};

} // namespace Ui::StatusMessages
