// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/MessageLabels.h"

// Every text of the Update program, read from lang.ini in the main window's language. %1 is the
// product's name unless said otherwise; a text of several lines is made of one label a line.
namespace Updater::Messages {

// Every message below pairs a key starting with "update" with a French text; the key is the
// message's name in lower camel case.
inline constexpr Core::Message Description{
    "updateDescription", "Cherche, vérifie et installe une nouvelle version de Kestrivane."};
inline constexpr Core::Message Title{"updateTitle", "Mise à jour"};
// Title and Button hold the same text under separate keys, so a translation can word the window
// title and the button differently.
inline constexpr Core::Message Button{"updateButton", "Mise à jour"};
inline constexpr Core::Message Quit{"updateQuit", "Quitter"};
inline constexpr Core::Message Heading{"updateHeading", "Mise à jour %1"};
inline constexpr Core::Message Hint{"updateHint", "Recherchez maintenant une nouvelle version de %1"};
// Invitation and InvitationClick are the two lines that Texts::invitation in TForm1.cpp joins with
// a newline.
inline constexpr Core::Message Invitation{"updateInvitation", "Pour rechercher une nouvelle version de %1"};
inline constexpr Core::Message InvitationClick{"updateInvitationClick",
                                               "Veuillez cliquer sur le bouton \"Mise à jour\"."};
// %1: the program's file name.
inline constexpr Core::Message MissingProgram{"updateMissingProgram",
                                              "La mise à jour, ne trouve pas le fichier d'origine"};
// The second line of MissingProgram; its %1 is the executable's file name, as the comment above
// says.
inline constexpr Core::Message MissingProgramName{"updateMissingProgramName", "%1 sur votre ordinateur."};
// SystemWide fits on one line, so unlike the paired messages it has a single label.
inline constexpr Core::Message SystemWide{
    "updateSystemWide",
    "%1 est installé pour tout le système : mettez-le à jour avec le gestionnaire de paquets."};
// NoNewVersion takes the product's name, and NoNewVersionOnline, which takes no argument, forms
// its second line.
inline constexpr Core::Message NoNewVersion{"updateNoNewVersion", "Aucune nouvelle version de %1"};
inline constexpr Core::Message NoNewVersionOnline{"updateNoNewVersionOnline",
                                                  "n'est disponible sur internet."};
// NoAnswer takes no argument; it is shown when the page's first line is blank or "0".
inline constexpr Core::Message NoAnswer{"updateNoAnswer",
                                        "Pas de réponse, essayez de nouveau dans un moment"};
// %1: the transfer's own words.
inline constexpr Core::Message Unreachable{"updateUnreachable",
                                           "Le site de mise à jour n'a pas pu être joint : %1"};
// The second line under Unreachable; it takes no argument.
inline constexpr Core::Message CheckConnection{"updateCheckConnection",
                                               "Vérifiez la connexion à internet, puis essayez de nouveau."};
// %1 the offered version, %2 the installed one, %3 the product.
inline constexpr Core::Message NotNewer{
    "updateNotNewer", "La version %1 proposée par le site n'est pas plus récente que la version "
                      "installée %2 de %3 : elle n'est pas installée."};
// BackupRunning, BackupStop and BackupWait form one three-line text; BackupWait spells out what
// answering "Non" does.
inline constexpr Core::Message BackupRunning{"updateBackupRunning", "Une sauvegarde de %1 est en cours."};
inline constexpr Core::Message BackupStop{"updateBackupStop",
                                          "L'arrêter maintenant pour installer la mise à jour ?"};
inline constexpr Core::Message BackupWait{"updateBackupWait",
                                          "(Non : la mise à jour attend la fin des sauvegardes.)"};
// Waiting takes only the product's name, while Stopping also shows the seconds waited.
inline constexpr Core::Message Waiting{"updateWaiting", "Attente de la fin des sauvegardes de %1…"};
// %2: the seconds waited.
inline constexpr Core::Message Stopping{"updateStopping", "Arrêt de %1 en cours… (%2 s)"};
// NotStopped takes only the product's name.
inline constexpr Core::Message NotStopped{"updateNotStopped",
                                          "%1 ne s'est pas arrêté : la mise à jour n'est pas installée."};
// %1: the page's first line.
inline constexpr Core::Message NotADate{"updateNotADate", "'%1' n'est pas une date correcte"};
// Downloading, Installing and Installed each fill %1 with the product's name, matching Texts in
// TForm1.cpp.
inline constexpr Core::Message Downloading{"updateDownloading", "Téléchargement des mises à jour %1."};
inline constexpr Core::Message Installing{"updateInstalling", "Installation de la mise à jour %1."};
inline constexpr Core::Message Installed{"updateInstalled", "Mise à jour de %1 terminée."};
// Finished and Restarted are the two lines that Texts::finished in TForm1.cpp builds as a single
// string.
inline constexpr Core::Message Finished{"updateFinished", "La mise à jour de %1 est terminée et installée."};
inline constexpr Core::Message Restarted{"updateRestarted", "%1 a été redémarré automatiquement."};
// %1: the failure's own words.
inline constexpr Core::Message DownloadError{"updateDownloadError", "Erreur durant le téléchargement : %1"};
// UnknownError's %1 is the failure's own words, under the same comment as DownloadError.
inline constexpr Core::Message UnknownError{"updateUnknownError", "Erreur inconnue : %1"};
// The line under a failure of the verification.
inline constexpr Core::Message NotInstalled{"updateNotInstalled", "La mise à jour n'est pas installée."};
// Its %1 is the transfer's detail, not the product's name, just as Texts::verificationFailure
// fills it from the error.
inline constexpr Core::Message NoSignature{
    "updateNoSignature", "La signature de la mise à jour est introuvable sur le site : %1."};
// NoKey and SignatureMalformed take no argument.
inline constexpr Core::Message NoKey{
    "updateNoKey", "Ce programme ne contient pas de clé valable pour vérifier les mises à jour."};
inline constexpr Core::Message SignatureMalformed{"updateSignatureMalformed",
                                                  "La signature de la mise à jour est illisible."};
// Pairs with UpdateError::Kind::NoVersion, which signedReleaseVersion raises when the signed
// comment names no version.
inline constexpr Core::Message NoVersion{"updateNoVersion",
                                         "La signature de la mise à jour ne certifie aucune version."};
inline constexpr Core::Message SignatureWrong{
    "updateSignatureWrong",
    "La signature ne correspond pas à l'archive de mise à jour : l'archive a été modifiée ou ne vient pas de "
    "l'éditeur."};
// ArchiveUnreadable, EntryRefused and InstallFailed fill %1 with the error's detail, as the
// matching cases in Texts::verificationFailure do.
inline constexpr Core::Message ArchiveUnreadable{"updateArchiveUnreadable",
                                                 "L'archive de mise à jour est illisible : %1."};
inline constexpr Core::Message EntryRefused{
    "updateEntryRefused", "L'archive de mise à jour contient un nom de fichier refusé : %1."};
inline constexpr Core::Message InstallFailed{"updateInstallFailed", "Erreur durant l'installation : %1."};

// Lists all 40 messages above in the order they are declared. The array's type and length are
// deduced from this list, so a new message is not in All until it is added here as well.
inline constexpr std::array All{Description,
                                Title,
                                Button,
                                Quit,
                                Heading,
                                Hint,
                                Invitation,
                                InvitationClick,
                                MissingProgram,
                                MissingProgramName,
                                SystemWide,
                                NoNewVersion,
                                NoNewVersionOnline,
                                NoAnswer,
                                Unreachable,
                                CheckConnection,
                                NotNewer,
                                BackupRunning,
                                BackupStop,
                                BackupWait,
                                Waiting,
                                Stopping,
                                NotStopped,
                                NotADate,
                                Downloading,
                                Installing,
                                Installed,
                                Finished,
                                Restarted,
                                DownloadError,
                                UnknownError,
                                NotInstalled,
                                NoSignature,
                                NoKey,
                                SignatureMalformed,
                                NoVersion,
                                SignatureWrong,
                                ArchiveUnreadable,
                                EntryRefused,
                                InstallFailed};

} // namespace Updater::Messages
