// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NetworkPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "settings/MaskEdit.h"
#include "ui/ControlRegistry.h"
#include "ui/NetworkNeighbourhood.h"
#include "ui/WindowMessages.h"

namespace Ui {

// The braced list is matched by position to what Network::ConnectionControls takes: server, login,
// password, status line, stored list, delete button. Keep this order in step with that type.
Network::ConnectionControls NetworkPage::connectionControls() const
{
    return {Edit19, MaskEdit1, MaskEdit2, Edit22, ListBox2, Button21};
}

NetworkPage::NetworkPage(ControlRegistry &registry, Platform::NetworkShares &shares, QWidget *parent)
    : QWidget(parent)
{
    // Each control is made through the registry with the object name given as the second argument.
    // Renaming a control changes the key the registry receives for it.
    auto *heading =
        registry.make<QLabel>(this, QStringLiteral("Label24"), QStringLiteral("Rétablir connexions Réseau"));
    // font() hands back a font that cannot be changed in place, so it is copied, made bold and set
    // back.
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);

    ShellTreeView3 = registry.make<QTreeWidget>(this, QStringLiteral("ShellTreeView3"));
    ShellTreeView3->setHeaderHidden(true);
    // PreventContextMenu swallows the right click, so no menu opens and the tree's parents get no
    // context-menu event either.
    ShellTreeView3->setContextMenuPolicy(Qt::PreventContextMenu);
    refreshButton = registry.make<QToolButton>(this, QStringLiteral("refreshButton"));
    refreshButton->setText(QStringLiteral("Actualiser"));
    refreshButton->setToolTip(QStringLiteral("Chercher à nouveau les ordinateurs du réseau"));
    // The icon comes from the current style, so it follows the desktop theme rather than a bundled
    // picture.
    refreshButton->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    refreshButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    refreshButton->setAutoRaise(true);

    auto *serverCaption =
        registry.make<QLabel>(this, QStringLiteral("Label25"), QStringLiteral("Nom du  serveur"));
    Edit19 = registry.make<QLineEdit>(this, QStringLiteral("Edit19"));
    Edit19->setToolTip(QStringLiteral("Sélectionner dans les favoris réseau un ordinateur"));
    auto *loginCaption = registry.make<QLabel>(this, QStringLiteral("Label26"), QStringLiteral("Login"));
    MaskEdit1 = registry.make<Settings::MaskEdit>(this, QStringLiteral("MaskEdit1"));
    MaskEdit1->setToolTip(QStringLiteral("Indiquer le login de la connexion réseau"));
    auto *passwordCaption =
        registry.make<QLabel>(this, QStringLiteral("Label27"), QStringLiteral("Mot de passe"));
    MaskEdit2 = registry.make<Settings::MaskEdit>(this, QStringLiteral("MaskEdit2"));
    MaskEdit2->setToolTip(QStringLiteral("Indiquer le mot de passe réseau"));
    // The login is echoed as dots too, not only the password.
    for (Settings::MaskEdit *masked : {MaskEdit1, MaskEdit2})
        masked->setEchoMode(QLineEdit::Password);
    // Edit22 is the status line: frameless, read-only, transparent and out of the Tab order, so it
    // reads like a bold label while its text can still be set like a field's.
    Edit22 = registry.make<QLineEdit>(this, QStringLiteral("Edit22"));
    Edit22->setFrame(false);
    Edit22->setReadOnly(true);
    Edit22->setFocusPolicy(Qt::NoFocus);
    Edit22->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; font-weight: bold; }"));
    Button19 =
        registry.make<QPushButton>(this, QStringLiteral("Button19"), QStringLiteral("Tester Connexion"));
    Button20 = registry.make<QPushButton>(this, QStringLiteral("Button20"), QStringLiteral("Ajouter"));
    Button20->setToolTip(QStringLiteral("Ajouter une connexion réseau "));
    auto *listCaption = registry.make<QLabel>(this, QStringLiteral("Label28"),
                                              QStringLiteral("Connexions réseau existantes"));
    ListBox2 = registry.make<QListWidget>(this, QStringLiteral("ListBox2"));
    Button21 = registry.make<QPushButton>(this, QStringLiteral("Button21"), QStringLiteral("Supprimer"));
    Button21->setToolTip(QStringLiteral("Supprimer une connexion réseau existantes"));
    // The delete button starts disabled. It is one of the controls handed out by
    // connectionControls(), so that code decides when it turns on.
    Button21->setEnabled(false);
    Edit23 = registry.make<QLineEdit>(this, QStringLiteral("Edit23"));
    Edit23->hide();

    // Each caption is tied to the field beside it as its buddy, which also tells screen readers
    // which field a caption names.
    heading->setBuddy(ShellTreeView3);
    serverCaption->setBuddy(Edit19);
    loginCaption->setBuddy(MaskEdit1);
    passwordCaption->setBuddy(MaskEdit2);
    listCaption->setBuddy(ListBox2);

    auto *treeColumn = new QVBoxLayout;
    // The tree and, below, the stored list take stretch 1, so they absorb the spare height while
    // the buttons keep their natural size.
    treeColumn->addWidget(ShellTreeView3, 1);
    auto *treeCommands = new QHBoxLayout;
    treeCommands->addWidget(refreshButton);
    treeCommands->addStretch();
    treeColumn->addLayout(treeCommands);

    auto *fields = new QGridLayout;
    fields->addWidget(serverCaption, 0, 0);
    fields->addWidget(Edit19, 0, 1);
    fields->addWidget(loginCaption, 1, 0);
    fields->addWidget(MaskEdit1, 1, 1);
    fields->addWidget(passwordCaption, 2, 0);
    fields->addWidget(MaskEdit2, 2, 1);
    auto *connectionCommands = new QHBoxLayout;
    connectionCommands->addWidget(Button19);
    connectionCommands->addWidget(Button20);
    connectionCommands->addStretch();
    fields->addLayout(connectionCommands, 3, 1);
    // The status line spans both grid columns under the buttons, so a long message is not squeezed
    // into the field column.
    fields->addWidget(Edit22, 4, 0, 1, 2);

    auto *formColumn = new QVBoxLayout;
    formColumn->addLayout(fields);
    formColumn->addSpacing(12);
    formColumn->addWidget(listCaption);
    formColumn->addWidget(ListBox2, 1);
    auto *listCommands = new QHBoxLayout;
    listCommands->addStretch();
    listCommands->addWidget(Button21);
    formColumn->addLayout(listCommands);

    auto *columns = new QHBoxLayout;
    // The columns share the spare width 2 to 3. For example, 500 pixels left after the 12-pixel
    // spacing become 200 for the tree and 300 for the form.
    columns->addLayout(treeColumn, 2);
    columns->addSpacing(12);
    columns->addLayout(formColumn, 3);
    // Passing this installs the vertical layout on the page; the nested layouts added to it end up
    // owned through it.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);

    // NetworkNeighbourhood keeps a reference to the tree, so it can only be made once
    // ShellTreeView3 exists. Parented to the page, it is deleted with it.
    neighbourhood = new NetworkNeighbourhood(*ShellTreeView3, shares, this);
    // clicked carries a bool that refresh() does not take; the connection drops it.
    connect(refreshButton, &QToolButton::clicked, neighbourhood, &NetworkNeighbourhood::refresh);
    // Signal to signal: the page re-emits picked as computerPicked, with the path unchanged, which
    // is empty for the network and its workgroups.
    connect(neighbourhood, &NetworkNeighbourhood::picked, this, &NetworkPage::computerPicked);
    connect(Button19, &QPushButton::clicked, this, &NetworkPage::testRequested);
    connect(Button20, &QPushButton::clicked, this, &NetworkPage::addRequested);
    connect(ListBox2, &QListWidget::itemSelectionChanged, this, &NetworkPage::connectionSelected);
    connect(Button21, &QPushButton::clicked, this, &NetworkPage::deleteRequested);
}

// Only the root caption of the tree follows the interface language here; the other captions of the
// page keep the texts they were made with.
void NetworkPage::showTexts(const Core::MessageLabels &texts)
{
    neighbourhood->setRootCaption(texts.text(WindowMessages::NetworkRoot));
}

} // namespace Ui
