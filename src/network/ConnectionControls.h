// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractButton;
class QCheckBox;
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
    QLineEdit *Edit23 = nullptr;         // computer to reconnect, set by the backup job
};

// What a computer that stays unreachable reads outside the page: the job
// under way and the log switch. The job learns of the failure from
// ReconnectServer's answer and ends there.
struct FailureLinks
{
    QLineEdit *Edit3 = nullptr;       // source of the CurrentJob
    QLineEdit *Edit4 = nullptr;       // target of the CurrentJob
    QCheckBox *CheckBox_12 = nullptr; // log file
};

} // namespace Network
