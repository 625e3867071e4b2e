// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Platform {

// The per-user data folder that holds serie.ini, cron-qv.dat, reseau.ini and
// the daily log files.
QString DataFolder();

// Creates the data folder, and the folders above it, when it is missing, and
// makes it and its files private to the user (0700, 0600); false when it could
// not be made or made private.
bool ensureDataFolder();

} // namespace Platform
