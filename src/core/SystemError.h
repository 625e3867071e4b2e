// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Core {

// The text of a system error (an errno value) in the program's language, for
// messages the user reads; a code without its own text gets a general one.
QString systemErrorText(int code);

// The system's own text of the error, as the C library gives it, for the log.
QString systemErrorOriginal(int code);

} // namespace Core
