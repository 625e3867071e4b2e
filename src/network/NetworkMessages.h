#pragma once

#include <array>

#include "core/MessageLabels.h"

namespace Network::Messages {

inline constexpr Core::Message NoServer{"networkNoServer", "Sélectionner l'ordinateur réseau..."};
inline constexpr Core::Message Connected{"networkConnected", "La Connexion est établie..."};
inline constexpr Core::Message ConnectedAgain{"networkConnectedAgain", "Connexion ok..."};
inline constexpr Core::Message NotConnected{"networkNotConnected", "Non connecté..."};
// Followed by the folder of the backup.
inline constexpr Core::Message HostNotConnected{"networkHostNotConnected",
                                                "Ordinateur Réseau non connecté..."};
inline constexpr Core::Message LoginRefused{
    "networkLoginRefused",
    "Ce login ne peut pas être enregistré : il contient un caractère qui ne peut pas être conservé dans la "
    "liste des connexions (« × », ou une lettre hors de l'alphabet latin). Aucune connexion n'a été "
    "ajoutée."};

inline constexpr std::array All{NoServer,     Connected,        ConnectedAgain,
                                NotConnected, HostNotConnected, LoginRefused};

} // namespace Network::Messages
