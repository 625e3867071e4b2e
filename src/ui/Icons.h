// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace Ui::Icons {

// A picture of the program's icon set (resources/icons), by file name without extension.
QIcon named(const QString &name);
// The program's own icon, in every size the set holds.
QIcon program();

} // namespace Ui::Icons
