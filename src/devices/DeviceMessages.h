// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/MessageLabels.h"

namespace Devices::Messages {

// The prompt offered when a device arrives.
inline constexpr Core::Message PromptTitle{"promptTitle", "Sauvegarde programmée !"};
inline constexpr Core::Message PromptQuestion{"promptQuestion", "Voulez-vous démarrer la sauvegarde ?"};
inline constexpr Core::Message PromptVolume{"promptVolume", "Sur l'unité :"};
inline constexpr Core::Message PromptYes{"promptYes", "Oui"};
inline constexpr Core::Message PromptNo{"promptNo", "Non"};
inline constexpr Core::Message PromptRunning{"promptRunning", "Sauvegarde en cours"};
// Tooltips of the device list.
inline constexpr Core::Message Plugged{"devicePlugged", "Branché"};
inline constexpr Core::Message Remembered{"deviceRemembered", "Mémorisé, non branché"};
// The end of the backups offered for a device; a failure is one line each.
inline constexpr Core::Message AllDone{"promptAllDone", "Les sauvegardes sont terminées."};
inline constexpr Core::Message DoneCount{"promptDoneCount", "Sauvegardes réussies : %1 sur %2."};
inline constexpr Core::Message Failed{"promptFailed", "Échec de %1 : %2"};
// The safe removal, and why it failed; a failure is followed by the system's own words on a line of their
// own.
inline constexpr Core::Message EjectTitle{"ejectTitle", "Supprimer le périphérique"};
inline constexpr Core::Message EjectQuestion{"ejectQuestion",
                                             "Retirer le périphérique « %1 » en toute sécurité ?"};
inline constexpr Core::Message EjectGone{"ejectGone", "Le périphérique « %1 » a déjà été retiré."};
inline constexpr Core::Message EjectNotMounted{"ejectNotMounted",
                                               "Aucun périphérique n'est monté sur « %1 »."};
inline constexpr Core::Message EjectNotRemovable{
    "ejectNotRemovable", "« %1 » n'est pas un périphérique de stockage qui peut être retiré."};
inline constexpr Core::Message EjectNotUnmounted{"ejectNotUnmounted",
                                                 "Le périphérique « %1 » n'a pas pu être démonté :"};
inline constexpr Core::Message EjectNotPoweredOff{
    "ejectNotPoweredOff", "Le périphérique « %1 » est démonté mais n'a pas pu être mis hors tension :"};

inline constexpr std::array All{PromptTitle,       PromptQuestion,    PromptVolume,    PromptYes,
                                PromptNo,          PromptRunning,     Plugged,         Remembered,
                                AllDone,           DoneCount,         Failed,          EjectTitle,
                                EjectQuestion,     EjectGone,         EjectNotMounted, EjectNotRemovable,
                                EjectNotUnmounted, EjectNotPoweredOff};

} // namespace Devices::Messages
