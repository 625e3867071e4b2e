// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/MessageLabels.h"

namespace Ui::OpenerMessages {

// Each message pairs a key with its French default text. The %1 marks where the name of the file,
// folder or archive in question goes.
inline constexpr Core::Message NoApplication{
    "openerNoApplication", "Aucune application du bureau ne sait ouvrir « %1 ». Installez un navigateur, ou "
                           "ouvrez le fichier depuis votre gestionnaire de fichiers."};
inline constexpr Core::Message NoFileManager{
    "openerNoFileManager", "Aucun gestionnaire de fichiers n'est disponible pour montrer le dossier « %1 »."};
inline constexpr Core::Message NoArchiveApplication{
    "openerNoArchiveApplication",
    "Aucune application du bureau ne sait ouvrir l'archive « %1 ». Installez un "
    "gestionnaire d'archives, ou utilisez unzip ou 7z (voir l'aide)."};
// The folder and the file have separate messages, so each can be worded for its own case.
inline constexpr Core::Message FolderMissing{"openerFolderMissing", "Le dossier « %1 » est introuvable."};
inline constexpr Core::Message FileMissing{"openerFileMissing", "Le fichier « %1 » est introuvable."};
// Follows a missing archive or archive folder, after a blank.
inline constexpr Core::Message PlugItIn{"openerPlugItIn",
                                        "S'il se trouve sur un périphérique USB ou un ordinateur du réseau, "
                                        "branchez-le ou connectez-le puis recommencez."};

// The element type and the count of six are deduced from the initialisers, so a new message
// reaches this list only when it is added here as well.
inline constexpr std::array All{NoApplication, NoFileManager, NoArchiveApplication,
                                FolderMissing, FileMissing,   PlugItIn};

} // namespace Ui::OpenerMessages
