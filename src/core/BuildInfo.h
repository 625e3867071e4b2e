// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Core {

// The version of this build, from the project's version (one place for the three programs).
QString programVersion();

// Whether this build holds the Update program: distributions that ship their own packages leave it out.
bool updaterIncluded();

} // namespace Core
