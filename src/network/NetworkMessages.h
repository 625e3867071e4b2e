// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/MessageLabels.h"

namespace Network::Messages {

// Each Message pairs a key string with a default French text; the page reads the shown text
// through MessageLabels::text.
inline constexpr Core::Message NoServer{"networkNoServer", "Sélectionner l'ordinateur réseau..."};
inline constexpr Core::Message Connected{"networkConnected", "La Connexion est établie..."};
inline constexpr Core::Message ConnectedAgain{"networkConnectedAgain", "Connexion ok..."};
// Shown after a failed first attempt and again as the final state when the second attempt also
// fails.
inline constexpr Core::Message NotConnected{"networkNotConnected", "Non connecté..."};
// Followed by the folder of the backup.
inline constexpr Core::Message HostNotConnected{"networkHostNotConnected",
                                                "Ordinateur Réseau non connecté..."};
// What a test by hand found, when the share could not be mounted with the login.
inline constexpr Core::Message HostSilent{"networkHostSilent",
                                          "Non connecté... : l'ordinateur « %1 » ne répond pas."};
// %1 is the host and %2 the share, both filled by a single two-argument arg call.
inline constexpr Core::Message ShareUnknown{
    "networkShareUnknown", "Non connecté... : l'ordinateur « %1 » n'a pas de partage « %2 »."};
inline constexpr Core::Message LoginRejected{
    "networkLoginRejected", "Non connecté... : l'ordinateur « %1 » a refusé ce login ou ce mot de passe."};
// %1 receives the platform's failure detail as it stands.
inline constexpr Core::Message MountFailed{"networkMountFailed", "Non connecté... : %1"};
// %1 receives "//host/share".
inline constexpr Core::Message AlreadyMounted{
    "networkAlreadyMounted",
    "Le partage « %1 » est déjà connecté : déconnectez-le pour vérifier ce login et ce mot de passe."};
// %1 appears twice, and a single arg(host) fills both places.
inline constexpr Core::Message NoShareToTest{
    "networkNoShareToTest",
    "L'ordinateur « %1 » répond, mais aucun partage n'y a été trouvé pour vérifier le login : indiquez-en un "
    "(« %1/partage »)."};
// Shown in a dialog rather than the status line, when scramblable refuses the login.
inline constexpr Core::Message LoginRefused{
    "networkLoginRefused",
    "Ce login ne peut pas être enregistré : il contient un caractère qui ne peut pas être conservé dans la "
    "liste des connexions (« × », ou une lettre hors de l'alphabet latin). Aucune connexion n'a été "
    "ajoutée."};

// Holds all twelve messages above; std::array deduces its element type and size from this list.
inline constexpr std::array All{NoServer,         Connected,      ConnectedAgain, NotConnected,
                                HostNotConnected, HostSilent,     ShareUnknown,   LoginRejected,
                                MountFailed,      AlreadyMounted, NoShareToTest,  LoginRefused};

} // namespace Network::Messages
