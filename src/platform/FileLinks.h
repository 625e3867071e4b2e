// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Platform {

// How a file got a second name.
enum class SecondName
{
    Linked, // both names hold the file
    Moved,  // the file system has no links: only the new name holds it
    Failed, // errno tells why; the file is as it was
};

// Gives the file a second name, or where the file system cannot (FAT, exFAT)
// moves it there; never replaces a file of that name. The folder is not
// flushed: the rename that follows flushes it.
SecondName linkOrMove(const QString &file, const QString &name);

// Whether two paths name the very same file.
bool sameFile(const QString &first, const QString &second);

} // namespace Platform
