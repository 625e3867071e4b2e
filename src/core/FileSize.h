// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Core {

// Size in bytes of the first file found under the name; the last part of the
// name may hold the wildcards * and ?. 0 when nothing is found.
qint64 FileSizeOf(const QString &name);

} // namespace Core
