// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program's text files: written in UTF-8 with CR LF line ends; read as
// UTF-8, and a line that is not valid UTF-8 as Windows-1252, so a file copied
// from a Windows installation reads right. Files written here are private to
// the user (mode 0600). Every operation opens, works and closes; failures
// raise Core::Failure.
namespace Core::TextFile {

// The lines of the file, without their line ends. A final line end does not
// start another line. With maxLineBytes, a longer line costs no decoding: an
// empty line stands in its place and its number (from 0) goes to tooLong.
QStringList readLines(const QString &path, qsizetype maxLineBytes = -1, QList<int> *tooLong = nullptr);

// Replaces the whole file; the old file stays untouched unless the new one was
// written completely.
void writeLines(const QString &path, const QStringList &lines);

// Appends one line, creating the file when it is missing. A line that cannot
// be written whole is not written at all.
void appendLine(const QString &path, const QString &line);

// One line of bytes as text: UTF-8 when valid, otherwise Windows-1252.
QString decodeLine(const QByteArray &bytes);

} // namespace Core::TextFile
