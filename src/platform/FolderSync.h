// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

namespace Platform {

// Flushes the folder that holds `path`, so that a rename or a new name in it
// survives a power cut (FAT and exFAT sticks keep names in the folder's own
// blocks). False with errno set when the folder cannot be flushed.
bool syncFolderOf(const QString &path);

// Tests see each folder flushed, as its path; none by default.
void setFolderSyncObserver(std::function<void(const QString &folder)> observer);

} // namespace Platform
