// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Core {

// Orders two texts ignoring the case of the letters A to Z and comparing every
// other character by its code, so the order does not depend on the locale.
// Negative, zero or positive, as left sorts before, with or after right.
int CompareText(const QString &left, const QString &right);

} // namespace Core
