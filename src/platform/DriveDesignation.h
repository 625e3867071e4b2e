// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Platform {

// The folder a backup target names. For a device entry ("/media/alice/CLE\040USB
// - CLE USB - 402", or its short form "/media/alice/X - ") it is the entry's
// first word, the escaped mount point, turned back into a folder; any other
// target, such as a folder path typed by the user, is taken whole, blanks included.
QString driveFolder(const QString &target);

// Whether a text has the form of a device entry.
bool isDeviceEntry(const QString &text);

// A target as a person reads it: a device entry with its mount point unescaped
// ("/media/alice/CLE USB - CLE USB - 402"); any other text as it stands. The
// stored entry keeps the escaped form, which keeps its first word one word.
QString readableTarget(const QString &target);

} // namespace Platform
