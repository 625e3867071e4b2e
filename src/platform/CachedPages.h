// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Platform {

// Asks the system to forget the pages of an open file it keeps in memory, so
// the next read comes from the device itself; the file must be flushed first
// (written pages are kept). False when the system refused.
bool dropCachedPages(int handle);

// A path that opens the very file an open handle is on, even one without a
// name yet.
QString openFilePath(int handle);

} // namespace Platform
