// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include <QDate>
#include <QStringList>

#include "core/MessageLabels.h"

// Rows are recorded in French, in the log and in the history, and read back as they were written;
// they are shown in the interface language. Only the program's own words change: paths, filters
// and the system's reasons are shown as they are.
namespace Journal {

namespace RowMessages {

inline constexpr Core::Message Yes{"rowYes", "oui"};
inline constexpr Core::Message No{"rowNo", "non"};
inline constexpr Core::Message Stopped{"rowStopped", "Sauvegarde arrêtée"};
inline constexpr Core::Message UpdateHint{"rowUpdateHint", "Décoché l'option Mise à jour fichiers"};
// %1: a folder.
inline constexpr Core::Message TargetMissing{"rowTargetMissing", "Cible non présente %1"};
inline constexpr Core::Message SourceMissing{"rowSourceMissing", "Source non présente %1"};
inline constexpr Core::Message HostNotConnected{"rowHostNotConnected",
                                                "Ordinateur Réseau non connecté... %1"};
inline constexpr Core::Message Retry{"rowRetry", "Nouvelle tentative sur de %1"};
// %1: how many hidden files a backup left out.
inline constexpr Core::Message HiddenSkipped{"rowHiddenSkipped", "Fichiers cachés laissés de côté : %1"};
// The kinds written after the time of a log line.
inline constexpr Core::Message Error{"rowError", "Erreur"};
inline constexpr Core::Message FileError{"rowFileError", "Erreur F"};
inline constexpr Core::Message Stop{"rowStop", "Arrêt"};
// What a row's image means, for a screen reader and a tooltip.
inline constexpr Core::Message MarkDone{"rowMarkDone", "Réussie"};
inline constexpr Core::Message MarkStopped{"rowMarkStopped", "Arrêtée"};
inline constexpr Core::Message MarkFailed{"rowMarkFailed", "Échec"};
inline constexpr Core::Message MarkFileFailed{"rowMarkFileFailed", "Fichier en échec"};
inline constexpr Core::Message MarkCopied{"rowMarkCopied", "Copié"};
// How a row's day is written before its time (a QDate format).
inline constexpr Core::Message DateFormat{"rowDateFormat", "dd/MM/yyyy"};

inline constexpr std::array All{Yes,
                                No,
                                Stopped,
                                UpdateHint,
                                TargetMissing,
                                SourceMissing,
                                HostNotConnected,
                                Retry,
                                HiddenSkipped,
                                Error,
                                FileError,
                                Stop,
                                MarkDone,
                                MarkStopped,
                                MarkFailed,
                                MarkFileFailed,
                                MarkCopied,
                                DateFormat};

} // namespace RowMessages

// The meaning of each image of the history and of the copied-files list, by image index.
QStringList historyMarks(const Core::MessageLabels &texts);
QStringList copiedFileMarks(const Core::MessageLabels &texts);

// The fields of a recorded row as the user reads them.
QStringList shownFields(const QStringList &recorded, const Core::MessageLabels &texts);

// A history row's day and time, as its first column shows them ("17/12/2026 08:00:00").
QString shownMoment(const QDate &day, const QString &time, const Core::MessageLabels &texts);

} // namespace Journal
