// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/MessageLabels.h"

// Texts the backup run shows and the command prints. What the log and the history record stays
// in French whatever the interface language; these are what the user reads.
namespace Backup::Messages {

// Progress: %1 the item's stored name.
inline constexpr Core::Message Adding{"jobAdding", "Ajout de : %1"};
// Takes the same single argument as Adding, the item's stored name. Like every Message here, it
// pairs a key with its French text.
inline constexpr Core::Message Compressing{"jobCompressing", "Compression de : %1"};
// A counter of the status bar: %1 its caption (Label19, Label20, Label21), %2 the count.
inline constexpr Core::Message Counter{"jobCounter", "%1 : %2"};
// Failures shown to the user: %1 a folder.
inline constexpr Core::Message TargetMissing{"jobTargetMissing", "Cible non présente %1"};
// %1 is the folder found missing, as in TargetMissing. These two are the texts for a running job;
// the Line ones below serve when a line of the list is tested.
inline constexpr Core::Message SourceMissing{"jobSourceMissing", "Source non présente %1"};
// The same, said when a line of the list is tested (the system's own words, in lower case).
inline constexpr Core::Message LineTargetMissing{"jobLineTargetMissing", "cible non présente %1"};
// Takes the same argument as LineTargetMissing. Only the case of the first letter and the key set
// it apart from SourceMissing.
inline constexpr Core::Message LineSourceMissing{"jobLineSourceMissing", "source non présente %1"};
// Has no placeholder, like UnknownError, NoSpace, ReadBackFailed and the in-place texts, so it is
// shown exactly as written.
inline constexpr Core::Message Stopped{"jobStopped", "Sauvegarde arrêtée"};
// Has no placeholder either. Unlike ArchiveNotWritten below, it names no archive and gives no
// system reason.
inline constexpr Core::Message UnknownError{"jobUnknownError", "Erreur inconnue"};
// %1 the archive, %2 the system's reason.
inline constexpr Core::Message ArchiveNotWritten{"jobArchiveNotWritten",
                                                 "Impossible d'écrire l'archive %1 : %2"};
// Names neither the device nor the archive, so the text is complete without an argument.
inline constexpr Core::Message NoSpace{"jobNoSpace", "Plus de place sur le périphérique"};
// The archive just written does not read back; the previous one is kept where a version is.
inline constexpr Core::Message ReadBackFailed{
    "jobReadBackFailed", "L'archive écrite ne se relit pas : la clé est peut-être défectueuse"};
// A replacement in place would remove the archive that must be kept as a version.
inline constexpr Core::Message InPlaceRefused{
    "jobInPlaceRefused",
    "L'archive précédente doit être gardée comme version : elle n'est pas remplacée sur place"};
// The new archive fits only in place of the previous one: the question, then the risk it takes.
inline constexpr Core::Message ReplaceInPlace{
    "jobReplaceInPlace",
    "La nouvelle archive tiendrait à la place de la précédente. Remplacer l'archive précédente sur place ?"};
// The second half of the in-place prompt. It warns that a failed write, once the previous archive
// is deleted, leaves no backup at all on the device.
inline constexpr Core::Message ReplaceInPlaceRisk{
    "jobReplaceInPlaceRisk",
    "Attention : l'archive précédente est supprimée avant l'écriture de la nouvelle. Pendant l'écriture, il "
    "n'y a plus aucune sauvegarde sur le périphérique ; si elle échoue (périphérique retiré, erreur), la "
    "sauvegarde précédente est perdue elle aussi."};

// kestrivane-backup: its help and its messages.
inline constexpr Core::Message CommandDescription{
    "commandDescription", "Sauvegarde un dossier dans une archive ZIP du dossier cible, comme Kestrivane."};
// The second paragraph of the description: how to find files again.
inline constexpr Core::Message CommandRestoreHelp{
    "commandRestoreHelp",
    "Pour retrouver des fichiers : --list ARCHIVE les énumère, --restore ARCHIVE DEST les remet sous DEST "
    "(DEST « / » : à leur place d'origine), --check ARCHIVE vérifie chaque entrée (code de sortie 0 : "
    "intacte, 4 : endommagée)."};
// Help for the folder the command backs up. Like each option text down to CommandReplaceInPlace,
// it takes no argument.
inline constexpr Core::Message CommandSource{"commandSource", "Dossier à sauvegarder."};
inline constexpr Core::Message CommandTarget{"commandTarget", "Dossier qui reçoit l'archive."};
// The « ; » separator and the *.* default are part of what the user reads, so a translation keeps
// them as written.
inline constexpr Core::Message CommandFilter{"commandFilter", "Motifs séparés par « ; » (par défaut *.*)."};
inline constexpr Core::Message CommandNoSubfolders{"commandNoSubfolders", "Sans les sous-répertoires."};
inline constexpr Core::Message CommandUpdate{"commandUpdate",
                                             "Met à jour l'archive existante (disque de 8000 Mio au moins)."};
// The three level names are written as they are typed, not translated. A name outside them is
// reported through CommandUnknownLevel with that name as %1.
inline constexpr Core::Message CommandLevel{"commandLevel", "normal, fast ou superfast."};
// Per the text, only the first line of the file is read as the password, and « - » names standard
// input instead of a file.
inline constexpr Core::Message CommandPasswordFile{
    "commandPasswordFile",
    "Fichier dont la première ligne est le mot de passe de l'archive ; « - » pour l'entrée standard."};
// pkware is the default when no scheme is named. Any other name than the two is reported through
// CommandUnknownEncryption.
inline constexpr Core::Message CommandEncryption{
    "commandEncryption",
    "Chiffrement avec mot de passe : pkware (par défaut, lu par tous les outils, faible) "
    "ou aes256 (AES-256, lu par 7-Zip et les gestionnaires d'archives, pas par unzip)."};
inline constexpr Core::Message CommandReportLatency{
    "commandReportLatency",
    "Affiche le plus grand retard d'un minuteur de la boucle d'événements pendant la sauvegarde."};
// Applies only to the day's log file, as the text says. The job's messages to the user are not
// affected by it.
inline constexpr Core::Message CommandNoLog{"commandNoLog",
                                            "N'inscrit rien dans le fichier journal du jour."};
// Restores the archive's state from before an interrupted backup. It backs nothing up.
inline constexpr Core::Message CommandRecover{
    "commandRecover",
    "Rend seulement à l'archive son état d'avant une sauvegarde interrompue, sans rien sauvegarder."};
inline constexpr Core::Message CommandList{"commandList",
                                           "Énumère les entrées de l'archive : taille, date, nom."};
inline constexpr Core::Message CommandRestore{
    "commandRestore",
    "Remet les fichiers de l'archive sous le dossier DEST, chacun à son chemin d'origine, avec ses droits et "
    "sa date."};
// The example pattern is a stored name without a leading slash, matched against entries or whole
// folders.
inline constexpr Core::Message CommandOnly{
    "commandOnly",
    "Avec --restore : seulement les entrées (ou les dossiers) dont le nom correspond au motif, par exemple "
    "'home/alice/Documents/*.odt'."};
// skip is the default. The three values appear as the user types them, so a translation leaves
// them alone.
inline constexpr Core::Message CommandConflict{
    "commandConflict",
    "Avec --restore, pour un fichier déjà présent : skip (par défaut, le garder), replace (le remplacer) ou "
    "keep-both (garder les deux)."};
// Its exit codes are the ones CommandRestoreHelp gives: 0 when every entry is intact, 4 when one
// is damaged.
inline constexpr Core::Message CommandCheck{
    "commandCheck", "Lit chaque entrée de l'archive et vérifie son CRC ; nomme chaque entrée endommagée."};
// Turns off the read-back whose failure ReadBackFailed reports, so a faulty key is no longer
// caught.
inline constexpr Core::Message CommandNoCheck{
    "commandNoCheck",
    "Ne relit pas l'archive écrite : plus rapide, mais une clé défectueuse passe inaperçue."};
// N runs from 0 to 9. Each kept archive carries its date and time in the name, in the pattern the
// text shows.
inline constexpr Core::Message CommandVersions{"commandVersions",
                                               "Garde les N archives précédentes (0 à 9) à côté de la "
                                               "nouvelle, datées : « NOM (aaaa-mm-jj HH-MM).zip »."};
// The count the summary gives is filled into CommandHiddenSkipped as %1.
inline constexpr Core::Message CommandSkipHidden{
    "commandSkipHidden",
    "Laisse hors de l'archive les fichiers cachés (dont le nom commence par un point) ; le "
    "résumé dit combien. Sans cette option, ils sont sauvegardés."};
// The command's form of the ReplaceInPlace question. CommandInPlaceHint points to this option when
// the new archive would fit only in place of the old one.
inline constexpr Core::Message CommandReplaceInPlace{
    "commandReplaceInPlace",
    "Supprime l'archive précédente avant d'écrire la nouvelle, pour un support qui n'a de place que pour une "
    "archive. Risqué : pendant l'écriture, il n'y a plus aucune sauvegarde sur le support ; si elle échoue, "
    "l'ancienne est perdue aussi."};
inline constexpr Core::Message CommandInPlaceHint{
    "commandInPlaceHint", "La nouvelle archive tiendrait à la place de la précédente : --replace-in-place la "
                          "remplace sur place, sans sauvegarde sur le support pendant l'écriture."};
// %1 is the number of hidden files left out.
inline constexpr Core::Message CommandHiddenSkipped{"commandHiddenSkipped",
                                                    "Fichiers cachés laissés de côté (--skip-hidden) : %1"};
// %1 is the level name exactly as it was given.
inline constexpr Core::Message CommandUnknownLevel{"commandUnknownLevel",
                                                   "Niveau de compression inconnu : %1"};
// %1 is the encryption name exactly as it was given.
inline constexpr Core::Message CommandUnknownEncryption{"commandUnknownEncryption",
                                                        "Chiffrement inconnu : %1"};
// An unreadable password and an empty one are told apart by two messages, each with a single
// argument.
inline constexpr Core::Message CommandPasswordUnreadable{"commandPasswordUnreadable",
                                                         "Impossible de lire le mot de passe : %1"};
inline constexpr Core::Message CommandPasswordEmpty{"commandPasswordEmpty", "Le mot de passe est vide : %1"};
// The summary of a finished backup: %1 files handled, %2 folders scanned, %3 files added, %4 the archive.
inline constexpr Core::Message CommandDone{
    "commandDone", "Fichiers traités : %1, Répertoires scannés : %2, Fichiers copiés : %3, archive : %4"};
// %1 is the largest timer delay in milliseconds, the figure that CommandReportLatency describes.
inline constexpr Core::Message CommandLatency{"commandLatency",
                                              "Retard maximal de la boucle d'événements : %1 ms"};

// Every message declared above is listed once, 45 in all, in declaration order. Class template
// argument deduction gives the array its type and size, so a new message must be added here as
// well, or code that goes through All will not see it.
inline constexpr std::array All{Adding,
                                Compressing,
                                Counter,
                                TargetMissing,
                                SourceMissing,
                                LineTargetMissing,
                                LineSourceMissing,
                                Stopped,
                                UnknownError,
                                ArchiveNotWritten,
                                NoSpace,
                                ReadBackFailed,
                                InPlaceRefused,
                                ReplaceInPlace,
                                ReplaceInPlaceRisk,
                                CommandDescription,
                                CommandRestoreHelp,
                                CommandSource,
                                CommandTarget,
                                CommandFilter,
                                CommandNoSubfolders,
                                CommandUpdate,
                                CommandLevel,
                                CommandPasswordFile,
                                CommandEncryption,
                                CommandReportLatency,
                                CommandNoLog,
                                CommandRecover,
                                CommandList,
                                CommandRestore,
                                CommandOnly,
                                CommandConflict,
                                CommandCheck,
                                CommandNoCheck,
                                CommandVersions,
                                CommandSkipHidden,
                                CommandReplaceInPlace,
                                CommandInPlaceHint,
                                CommandHiddenSkipped,
                                CommandUnknownLevel,
                                CommandUnknownEncryption,
                                CommandPasswordUnreadable,
                                CommandPasswordEmpty,
                                CommandDone,
                                CommandLatency};

} // namespace Backup::Messages
