// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/MessageLabels.h"

// Texts the restore page assembles as it works, kept as message labels so that lang.ini
// translates them with the window's captions.
namespace Ui::RestoreMessages {

inline constexpr Core::Message ColumnName{"restoreColumnName", "Nom"};
inline constexpr Core::Message ColumnSize{"restoreColumnSize", "Taille"};
inline constexpr Core::Message ColumnDate{"restoreColumnDate", "Modifié le"};
inline constexpr Core::Message SearchHint{"restoreSearchHint", "Nom de fichier ou de dossier"};
inline constexpr Core::Message NoArchive{"restoreNoArchive", "Choisissez une ligne ou une archive."};
inline constexpr Core::Message OpenTitle{"restoreOpenTitle", "Choisir une archive"};
inline constexpr Core::Message OpenFilter{"restoreOpenFilter", "Archives ZIP (*.zip)"};
// The two choices of "Restaurer vers": message labels rather than captions, since the settings store
// would set every registered radio button from serie.ini.
inline constexpr Core::Message ToOriginal{"restoreToOriginal", "Leur emplacement d'origine"};
inline constexpr Core::Message ToFolder{"restoreToFolder", "Ce dossier :"};
inline constexpr Core::Message FolderTitle{"restoreFolderTitle", "Dossier où restaurer"};
inline constexpr Core::Message Reading{"restoreReading", "Lecture de l'archive…"};
// %1 the archive's path, %2 the reason.
inline constexpr Core::Message CannotOpen{"restoreCannotOpen", "Impossible d'ouvrir l'archive « %1 » : %2"};
// %1 files, %2 their size.
inline constexpr Core::Message Contents{"restoreContents", "%1 fichiers, %2"};
// Follows the contents: %1 entries, %2 the first one's reason.
inline constexpr Core::Message LeftOut{"restoreLeftOut", "%1 entrées écartées (%2)"};
inline constexpr Core::Message LeftOutReason{"restoreLeftOutReason", "nom refusé, lien ou entrée endommagée"};
inline constexpr Core::Message Chosen{"restoreChosen", "%1 fichiers choisis, %2"};
inline constexpr Core::Message Matches{"restoreMatches", "%1 résultats"};
inline constexpr Core::Message FirstMatches{"restoreFirstMatches", "Les %1 premiers résultats"};
inline constexpr Core::Message NeedPassword{"restoreNeedPassword",
                                            "Archive chiffrée : entrez son mot de passe puis « Ouvrir »."};
inline constexpr Core::Message WrongPassword{"restoreWrongPassword", "Mot de passe incorrect."};
inline constexpr Core::Message NothingChosen{"restoreNothingChosen",
                                             "Cochez les fichiers et dossiers à restaurer."};
inline constexpr Core::Message NoFolder{"restoreNoFolder", "Choisissez le dossier où restaurer."};
// %1 bytes done, %2 of, %3 the time left.
inline constexpr Core::Message Progress{"restoreProgress", "%1 sur %2, encore %3"};
inline constexpr Core::Message Minutes{"restoreMinutes", "%1 min %2 s"};
inline constexpr Core::Message Seconds{"restoreSeconds", "%1 s"};
inline constexpr Core::Message Done{"restoreDone", "Restaurés : %1, ignorés : %2, en échec : %3"};
inline constexpr Core::Message Stopped{"restoreStopped", "Restauration arrêtée."};
// After the failures shown, %1 more.
inline constexpr Core::Message MoreFailures{"restoreMoreFailures", "… et %1 autres échecs"};
inline constexpr Core::Message ConflictTitle{"restoreConflictTitle", "Fichier déjà présent"};
inline constexpr Core::Message ConflictText{"restoreConflictText",
                                            "« %1 » existe déjà. Que faire du fichier de l'archive ?"};
inline constexpr Core::Message KeepBoth{"restoreKeepBoth", "Garder les deux"};
inline constexpr Core::Message Replace{"restoreReplace", "Remplacer"};
inline constexpr Core::Message Skip{"restoreSkip", "Ignorer"};
inline constexpr Core::Message SameForAll{"restoreSameForAll", "Faire de même pour les suivants"};

inline constexpr std::array All{
    ColumnName,    ColumnSize,   ColumnDate,  SearchHint,   NoArchive,    OpenTitle,     OpenFilter,
    ToOriginal,    ToFolder,     FolderTitle, Reading,      CannotOpen,   Contents,      LeftOut,
    LeftOutReason, Chosen,       Matches,     FirstMatches, NeedPassword, WrongPassword, NothingChosen,
    NoFolder,      Progress,     Minutes,     Seconds,      Done,         Stopped,       MoreFailures,
    ConflictTitle, ConflictText, KeepBoth,    Replace,      Skip,         SameForAll};

} // namespace Ui::RestoreMessages
