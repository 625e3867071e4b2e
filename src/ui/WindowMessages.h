// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/MessageLabels.h"

// Texts of the companion windows, the tray menu and the questions of the main window: message
// labels like any other, so that lang.ini translates them with the main window's captions.
namespace Ui::WindowMessages {

// The close question: %1 is the program's name; the warning follows after a blank line.
inline constexpr Core::Message QuitQuestion{"quitQuestion", "Voulez-vous quitter %1 ?"};
// Each Message holds a key, unique in this file, and its French default text; this warning is the
// part shown after QuitQuestion's blank line.
inline constexpr Core::Message QuitWarning{
    "quitWarning", "Si vous quittez maintenant, les sauvegardes ne pourront plus s'effectuer."};
// The question says that only the shown history is emptied and that the log files stay.
inline constexpr Core::Message ClearHistoryQuestion{
    "clearHistoryQuestion",
    "Vider l'affichage de l'historique des sauvegardes ? Les fichiers journaux sont gardés."};

// The notification area.
inline constexpr Core::Message TrayShow{"trayShow", "Afficher"};
// The tray menu items show the window, minimize it and quit.
inline constexpr Core::Message TrayMinimize{"trayMinimize", "Réduire"};
inline constexpr Core::Message TrayQuit{"trayQuit", "Quitter"};

// The about box; its two paragraphs are wrapped to the box.
inline constexpr Core::Message AboutTitle{"aboutTitle", "À propos"};
inline constexpr Core::Message AboutPurpose{
    "aboutPurpose",
    "Kestrivane est un logiciel de sauvegarde automatique sur connexion de périphériques USB de stockage."};
// The compiler joins these three adjacent literals into one string, and the trailing spaces keep
// the words apart at the joins.
inline constexpr Core::Message AboutMedia{"aboutMedia", "Les supports de sauvegardes sont vos disques USB, "
                                                        "clés USB, mémoires flash, appareils photo, "
                                                        "lecteurs MP3, etc."};

// The history window, showing a log file.
inline constexpr Core::Message LogCaption{"logCaption", "Historique"};
inline constexpr Core::Message LogCaptionOfDay{"logCaptionOfDay", "Historique du %1"};
inline constexpr Core::Message LogFileMenu{"logFileMenu", "Fichier"};
inline constexpr Core::Message LogOpenItem{"logOpenItem", "Ouvrir fichiers journaux"};
inline constexpr Core::Message LogOpenTitle{"logOpenTitle", "Ouvrir"};
inline constexpr Core::Message LogFilter{"logFilter", "Fichiers journaux (*.log)"};
inline constexpr Core::Message LogFilterHint{"logFilterHint", "Filtrer les lignes"};
// Singular and plural are separate messages and the caller picks one, as in "1 ligne" against "2
// lignes".
inline constexpr Core::Message LogOneLine{"logOneLine", "%1 ligne"};
inline constexpr Core::Message LogLines{"logLines", "%1 lignes"};
// There are two placeholders: %1 is the number of lines shown after filtering and %2 is the total,
// as in "12 lignes sur 340".
inline constexpr Core::Message LogShownLines{"logShownLines", "%1 lignes sur %2"};
// This is the text shown while a file is being read, with %1 as the count so far.
inline constexpr Core::Message LogReading{"logReading", "Lecture… %1 lignes"};
inline constexpr Core::Message LogRefresh{"logRefresh", "Rafraîchir"};
inline constexpr Core::Message LogClose{"logClose", "Fermer"};
// The array's size, seven, is deduced from the initializers; the keys are numbered from 0 in
// column order, and column 0's caption is a single dot.
inline constexpr std::array LogColumns{
    Core::Message{"logColumn0", "."},        Core::Message{"logColumn1", "Heures"},
    Core::Message{"logColumn2", "Source"},   Core::Message{"logColumn3", "Cible"},
    Core::Message{"logColumn4", "Filtre"},   Core::Message{"logColumn5", "Sous répertoire"},
    Core::Message{"logColumn6", "Remarques"}};

// The list of copied files: its column captions, and the word its last column shows for an
// archive that was updated.
inline constexpr std::array CopiedColumns{Core::Message{"copiedColumn1", "N°"},
                                          Core::Message{"copiedColumn2", "Source"},
                                          Core::Message{"copiedColumn3", "Périphériques de stockage USB"},
                                          Core::Message{"copiedColumn4", "Informations"}};

// The hints of the planning page: a planner's two paragraphs, an example's line.
inline constexpr Core::Message PlanWeekly{"planWeekly", "Pour une sauvegarde Hebdomadaire."};
inline constexpr Core::Message PlanWeeklySteps{"planWeeklySteps",
                                               "Sélectionner un jour puis indiquer l'heure de sauvegarde."};
inline constexpr Core::Message PlanDaily{"planDaily", "Pour une sauvegarde Journalière."};
// Daily and interval plans are told apart by the day ticks, all on for one and all off for the
// other, as these step texts tell the user.
inline constexpr Core::Message PlanDailySteps{
    "planDailySteps", "Indiquer l'heure de sauvegarde, tous les jours doivent être cochés."};
inline constexpr Core::Message PlanInterval{
    "planInterval", "Pour une sauvegarde toutes les X Minutes ou toutes les X Heures."};
inline constexpr Core::Message PlanIntervalSteps{
    "planIntervalSteps", "Indiquer la fréquence de la sauvegarde. Tous les jours doivent être décochés."};
// Seven example lines run from a weekly plan on one day to a backup every minute; their keys start
// at planExample1.
inline constexpr std::array PlanExamples{
    Core::Message{"planExample1", "Sauvegarde le lundi à 12h30"},
    Core::Message{"planExample2", "Sauvegarde le Lundi et le Mardi à 18h00"},
    Core::Message{"planExample3", "Sauvegarde tous les jours à 14h00"},
    Core::Message{"planExample4", "Sauvegarde du Lundi au Vendredi à 22h30"},
    Core::Message{"planExample5", "Sauvegarde toutes les heures"},
    Core::Message{"planExample6", "Sauvegarde toutes les 3 minutes"},
    Core::Message{"planExample7", "Sauvegarde toutes les minutes"}};

// Other texts of the main window's pages.
inline constexpr Core::Message SourceFolderTitle{"sourceFolderTitle", "Choisissez le dossier source"};
inline constexpr Core::Message DevicePlaceholder{"devicePlaceholder",
                                                 "Choisir votre clé USB, disque USB, etc."};
inline constexpr Core::Message NetworkRoot{"networkRoot", "Réseau"};

// Every message of this file, 49 in all, is gathered into one array that is handed to the message
// labels page; a message defined above but left out here is not listed there.
inline constexpr std::array All{QuitQuestion,     QuitWarning,       ClearHistoryQuestion,
                                TrayShow,         TrayMinimize,      TrayQuit,
                                AboutTitle,       AboutPurpose,      AboutMedia,
                                LogCaption,       LogCaptionOfDay,   LogFileMenu,
                                LogOpenItem,      LogOpenTitle,      LogFilter,
                                LogFilterHint,    LogOneLine,        LogLines,
                                LogShownLines,    LogReading,        LogRefresh,
                                LogClose,         LogColumns[0],     LogColumns[1],
                                LogColumns[2],    LogColumns[3],     LogColumns[4],
                                LogColumns[5],    LogColumns[6],     CopiedColumns[0],
                                CopiedColumns[1], CopiedColumns[2],  CopiedColumns[3],
                                PlanWeekly,       PlanWeeklySteps,   PlanDaily,
                                PlanDailySteps,   PlanInterval,      PlanIntervalSteps,
                                PlanExamples[0],  PlanExamples[1],   PlanExamples[2],
                                PlanExamples[3],  PlanExamples[4],   PlanExamples[5],
                                PlanExamples[6],  SourceFolderTitle, DevicePlaceholder,
                                NetworkRoot};

} // namespace Ui::WindowMessages
