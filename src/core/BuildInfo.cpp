// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/BuildInfo.h"

namespace Core {

QString programVersion()
{
    return QStringLiteral(KESTRIVANE_VERSION);
}

bool updaterIncluded()
{
    return KESTRIVANE_UPDATER != 0;
}

} // namespace Core
