// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "backup/JobEnd.h"
#include "core/MessageLabels.h"

class QWidget;

namespace Platform {
class Dialogs;
}

namespace Backup {

// A job whose new archive found room on its target only in place of the
// previous one.
bool fitsOnlyInPlace(const JobEnd &end);

// Asks whether to write the new archive in place of the previous one, naming
// the risk: the previous backup is gone while the new one is written. Only a
// "yes" counts.
bool askReplaceInPlace(Platform::Dialogs &dialogs, QWidget *parent, const Core::MessageLabels &texts,
                       const JobEnd &end);

} // namespace Backup
