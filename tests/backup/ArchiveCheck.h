// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Independent readers of the archives the tests write.
struct ToolResult
{
    int exitCode = -1;
    QString output;
};

ToolResult runTool(const QString &program, const QStringList &arguments);

// Runs a Python snippet with the archive path as sys.argv[1] and an optional
// password (text) as sys.argv[2].
ToolResult runPythonTool(const QString &script, const QString &archive, const QString &password = QString());

// Reads the archive back with unzip -t, 7z t, zipinfo -v and Python's
// zipfile (every entry's CRC); returns what the readers that failed said,
// empty when all four read it.
QString readBackFailures(const QString &archive);

// Each entry's name as the bytes it is stored with, and whether it is flagged
// as UTF-8 (general purpose bit 11), as Python's zipfile reads them; sorted.
QList<std::pair<QByteArray, bool>> storedNames(const QString &archive);
