// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QStringList>

namespace Updater {

// The lines of a downloaded page: lines end at CR, LF or CR LF, a line end at
// the very end adds no empty line, and an empty body is the single line "0".
QStringList LoadMemoFromMemoryStream(const QByteArray &bytes);

// The release date of the page's first line: in the short date format of the
// given locale, or as yyyy-mm-dd so that one page reads on every machine.
std::optional<QDate> readReleaseDate(const QString &line, const QLocale &locale);

} // namespace Updater
