// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// reseau.ini in the data folder: one stored connection per line, readable by
// its owner only.
namespace Network::ConnectionFile {

QString path();

// Its lines, in file order; none when the file does not exist.
QStringList readLines();

// Appends one line, creating the file when it does not exist.
void ecrireresau(const QString &line);

// Replaces the file by these lines at once; no line leaves no file.
void rewrite(const QStringList &lines);

} // namespace Network::ConnectionFile
