// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Network {

// Stored logins are kept in this form: cut to their first 255 characters,
// each character's one-byte code combined with one fixed key byte. Applying
// it twice gives the cut text back.
QString Scramble(const QString &text);

// Whether a login survives a stored line: every character has a one-byte
// code, and none scrambles to the line's separator "\", CR or LF.
bool scramblable(const QString &login);

} // namespace Network
