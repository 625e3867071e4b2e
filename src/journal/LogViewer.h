// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The title the log viewer gives a file.
namespace Journal::LogViewer {

// ofDay ("Historique du %1") with the date dd/mm/yyyy, taken from the characters of the file's
// name at the places of yyyymmdd; a name too short gives what it has.
QString Caption(const QString &logFile, const QString &ofDay);

} // namespace Journal::LogViewer
