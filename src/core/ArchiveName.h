// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Core {

// The archive's file name made from a source path: ":" removed, blanks and
// separators made "_", ".zip" appended (/home/alice/Mes documents gives
// _home_alice_Mes_documents.zip). "." and ".." in the path are resolved first.
QString ZipArchiveName(const QString &source);

// The archive of `source` in `folder`.
QString archivePathIn(const QString &folder, const QString &source);

// The path with its "." and ".." components resolved, so entry names never
// climb out of the archive; a path without them is returned as it is.
QString withoutDotComponents(const QString &path);

} // namespace Core
