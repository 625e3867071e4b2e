// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Platform {

// Total capacity, in whole mebibytes, of the drive that holds the folder the
// text names; 0 for an empty text, a network path, a folder that does not
// exist or a drive that cannot be measured.
qint64 espacedisk(const QString &text);

} // namespace Platform
