// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/MessageLabels.h"

namespace Backup {

// A job's failure text as the user reads it. The run words its failures in French, and the log and
// the history keep them so; dialogs, notifications and the command show them in the interface
// language. Only the program's own words change: folders, archives and other texts stay as they are.
QString shownFailure(const QString &recorded, const Core::MessageLabels &texts);

} // namespace Backup
