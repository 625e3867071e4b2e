// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace Journal {

// Images of the rows of the log viewer, by the marker of the line's first field.
namespace LogImage {
constexpr int Error = 0;     // " Erreur"
constexpr int Backup = 1;    // no marker: a backup done
constexpr int FileError = 2; // " Erreur F "
constexpr int Stopped = 3;   // " Arrêt": a backup stopped, no archive written
} // namespace LogImage

// One line of a log file as the viewer shows it: its image and its first six
// fields (a backup's sixth: the hidden files it left out), the first one with
// its kind marker. Fields the line lacks are empty.
struct LogRow
{
    static constexpr int kFields = 6;

    int image = LogImage::Backup;
    QStringList fields;

    bool operator==(const LogRow &) const = default;
};

// The image of a line, from its first field.
int logRowImage(const QString &firstField);

// One line of a log file, as bytes without its line end: UTF-8, or
// Windows-1252 when the bytes are not valid UTF-8. Any bytes give a row.
LogRow readLogLine(QByteArrayView line);

} // namespace Journal
