// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace Platform {
class NetworkShares;
}

namespace Ui {

// The network neighbourhood in a tree: the network, then what the desktop
// finds in it (workgroups, computers, their shares), each node listed when
// it is first opened and again on refresh() only.
class NetworkNeighbourhood final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkNeighbourhood)

public:
    NetworkNeighbourhood(QTreeWidget &tree, Platform::NetworkShares &shares, QObject *parent = nullptr);

    // Forgets every node and lists the network again.
    void refresh();
    // The caption of the tree's root, the network, in the interface language.
    void setRootCaption(const QString &caption);

    // The path a node stands for: //host for a computer, //host/share for a
    // share, empty for the network and its workgroups.
    static QString pathOf(const QTreeWidgetItem *item);
    // The path of a place the desktop lists, given what it was found in.
    static QString pathOfPlace(const QString &location, const QString &parentLocation);

signals:
    // The selected node changed; path as pathOf() gives it.
    void picked(const QString &path);

private:
    void expand(QTreeWidgetItem *item);

    QTreeWidget &m_tree;
    Platform::NetworkShares &m_shares;
    int m_generation = 0; // listings that come back after a refresh are dropped
    QString m_rootCaption = QString::fromUtf8("Réseau");
};

} // namespace Ui
