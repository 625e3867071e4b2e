// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Backup {

// Whether a file name matches a pattern as the directory search of the
// system the backups come from matched them: "*" any run of characters, "?"
// one character, letter case ignored, every other character literal; a
// final ".*" also matches a name without extension, so "*.*" matches every
// file. An empty pattern matches nothing.
bool matchesWildcard(const QString &pattern, const QString &name);

} // namespace Backup
