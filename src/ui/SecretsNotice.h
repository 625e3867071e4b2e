// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace Ui {

// The one message that tells the user which stored passwords must be typed
// again (controls named by the settings store) and what became of the key;
// empty when there is nothing to tell.
QString secretsNotice(const QStringList &unreadableControls, const QString &keyNotice);

} // namespace Ui
