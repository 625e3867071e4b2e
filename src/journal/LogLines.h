// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTime>

// The lines of the daily log: fields each followed by ";", the first one the
// time of day with a kind marker. A filter goes in as it is, so a ";" inside
// it (a filter of two patterns) adds a field; every other text goes in as a
// field (see fieldOf), so a message or a name never shifts the fields after it.
namespace Journal::LogLines {

// A text as one field of a line: ";", CR and LF inside it are written "\073",
// "\015" and "\012", in the mount table's way. Texts without them, and so the
// lines of earlier files, are written as they are.
QString fieldOf(const QString &text);
// The text a field holds: the sequences above turned back into their characters.
QString textOf(const QString &field);

// hiddenSkipped: hidden files left out, told in a sixth field when there are any.
QString backupDone(const QTime &time, const QString &source, const QString &archivePath,
                   const QString &filter, bool subfolders, int hiddenSkipped = 0);
// A stopped backup: the fields of a finished one, the time marked " Arrêt".
QString backupStopped(const QTime &time, const QString &source, const QString &archivePath,
                      const QString &filter, bool subfolders);
QString targetMissing(const QTime &time, const QString &source, const QString &target);
QString sourceMissing(const QTime &time, const QString &source, const QString &target);
QString networkHostNotConnected(const QTime &time, const QString &source, const QString &target);
QString fileError(const QTime &time, const QString &name, const QString &message);
// An error that reached the failure handler: the message and the file or
// entry being handled, and the source and target of the backup it ended (empty
// when none ran); then the message alone (after its one replacement).
QString errorWithItem(const QTime &time, const QString &message, const QString &item,
                      const QString &source = {}, const QString &target = {});
QString error(const QTime &time, const QString &message);

// "oui" or "non", as backups record whether subfolders were included.
QString subfolderWord(bool subfolders);
// What a backup records of the hidden files it left out.
QString hiddenSkippedText(int count);

} // namespace Journal::LogLines
