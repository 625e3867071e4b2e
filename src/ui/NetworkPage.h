// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "network/ConnectionControls.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace Core {
class MessageLabels;
}
namespace Platform {
class NetworkShares;
}
namespace Settings {
class MaskEdit;
}

namespace Ui {

class ControlRegistry;
class NetworkNeighbourhood;

// Page TabSheet6 "Rétablir connexions Réseau": the network computers, with
// the login and password to open a connection to each.
class NetworkPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkPage)

public:
    NetworkPage(ControlRegistry &registry, Platform::NetworkShares &shares, QWidget *parent);

    QLineEdit *Edit19 = nullptr;             // server name
    Settings::MaskEdit *MaskEdit1 = nullptr; // login
    Settings::MaskEdit *MaskEdit2 = nullptr; // password
    QLineEdit *Edit22 = nullptr;             // status line
    QPushButton *Button19 = nullptr;         // "Tester Connexion"
    QPushButton *Button20 = nullptr;         // "Ajouter"
    QListWidget *ListBox2 = nullptr;         // the stored connections
    QPushButton *Button21 = nullptr;         // "Supprimer"
    QToolButton *refreshButton = nullptr;    // lists the network again

    // The controls the connection list drives.
    Network::ConnectionControls connectionControls() const;
    // The network's caption in the interface language.
    void showTexts(const Core::MessageLabels &texts);

signals:
    // "Tester Connexion".
    void testRequested();
    // "Ajouter".
    void addRequested();
    // A stored connection was chosen in the list.
    void connectionSelected();
    // "Supprimer".
    void deleteRequested();
    // A computer of the neighbourhood was chosen: its path.
    void computerPicked(const QString &path);

private:
    QTreeWidget *ShellTreeView3 = nullptr; // the network neighbourhood
    QLineEdit *Edit23 = nullptr;           // hidden, empty: the job hands the computer to reconnect over
    NetworkNeighbourhood *neighbourhood = nullptr;
};

} // namespace Ui
