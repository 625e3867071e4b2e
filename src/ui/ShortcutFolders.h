// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QList>
#include <QStandardPaths>
#include <QString>

namespace Ui {

// One item of the bar "Vos répertoires": its caption, its picture and the
// folder it puts into the source field.
struct ShortcutFolder
{
    QString caption;
    QString picture;
    // The user folder of the desktop (the XDG user folders and the home folder); the program's
    // data folder where it has none.
    std::optional<QStandardPaths::StandardLocation> location;
};

// The items in display order.
const QList<ShortcutFolder> &ShortcutFolderTable();

// The folder of an item.
QString shortcutFolderPath(const ShortcutFolder &item);

// Whether the item has a folder of its own on this machine: one that exists, and, for a user
// folder, not the home folder, which is where the desktop points the user folders it does not use.
bool shortcutFolderPresent(const ShortcutFolder &item);

} // namespace Ui
