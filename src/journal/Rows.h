// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

namespace Journal {

// Image indices of the two lists.
namespace HistoryImage {
constexpr int BackupDone = 0;
constexpr int BackupStopped = 1;
constexpr int JobError = 2;
constexpr int FileError = 5;
} // namespace HistoryImage

namespace CopiedFileImage {
constexpr int Failed = 6;
constexpr int Added = 7;
} // namespace CopiedFileImage

// A row of the backup history: its image and its text columns after the icon
// (Heures, Source, Périphérique…, Filtre, Sous répertoires); missing ones
// stay empty.
struct HistoryRow
{
    int image = HistoryImage::BackupDone;
    QStringList columns;

    bool operator==(const HistoryRow &) const = default;
};

// A row of the list of copied files.
struct CopiedFileRow
{
    int image = CopiedFileImage::Added;
    QString number;      // N°
    QString source;      // the entry's stored name or the file's path
    QString device;      // always empty
    QString information; // the message of a failure
    QString code;        // the failure's code, or empty

    bool operator==(const CopiedFileRow &) const = default;
};

namespace HistoryRows {

// hiddenSkipped: hidden files left out, told in a sixth column when there are any.
HistoryRow backupDone(const QTime &time, const QString &source, const QString &archivePath,
                      const QString &filter, bool subfolders, int hiddenSkipped = 0);
// A backup the user stopped: the same columns as a finished one.
HistoryRow backupStopped(const QTime &time, const QString &source, const QString &archivePath,
                         const QString &filter, bool subfolders);
HistoryRow targetMissing(const QTime &time, const QString &source, const QString &target);
HistoryRow sourceMissing(const QTime &time, const QString &source, const QString &target);
HistoryRow networkHostNotConnected(const QTime &time, const QString &source, const QString &target);
// An error; withUpdateHint adds "Décoché l'option Mise à jour fichiers".
HistoryRow error(const QTime &time, const QString &message, bool withUpdateHint);
HistoryRow retryQueued(const QTime &time, const QString &source, const QString &target,
                       const QString &filter);
HistoryRow fileError(const QTime &time, const QString &name, const QString &message);

} // namespace HistoryRows

} // namespace Journal
