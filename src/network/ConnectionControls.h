// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractButton;
class QLineEdit;
class QListWidget;
class QWidget;

namespace Network {

// The network page's controls that the connection list drives.
struct ConnectionControls
{
    QLineEdit *Edit19 = nullptr;         // server name
    QLineEdit *MaskEdit1 = nullptr;      // login
    QLineEdit *MaskEdit2 = nullptr;      // password
    QLineEdit *Edit22 = nullptr;         // status line
    QListWidget *ListBox2 = nullptr;     // the lines of reseau.ini, as they stand
    QAbstractButton *Button21 = nullptr; // "Supprimer"
};

} // namespace Network
