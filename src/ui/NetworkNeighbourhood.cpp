// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NetworkNeighbourhood.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>

#include "platform/NetworkShares.h"

namespace Ui {

namespace {

enum Role
{
    // PathRole holds the "//host/share" path that picked reports, LocationRole the location listed
    // when the item expands, and ListedRole whether that listing has already started.
    PathRole = Qt::UserRole,
    LocationRole,
    ListedRole
};

const QString kNetwork = QStringLiteral("network:///");

QString displayName(const QUrl &url)
{
    const QString path = url.path(QUrl::FullyDecoded);
    const QString last = path.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    if (!last.isEmpty())
        return last;
    return url.host().isEmpty() ? url.toString() : url.host();
}

} // namespace

NetworkNeighbourhood::NetworkNeighbourhood(QTreeWidget &tree, Platform::NetworkShares &shares,
                                           QObject *parent)
    : QObject(parent)
    , m_tree(tree)
    , m_shares(shares)
{
    connect(&m_tree, &QTreeWidget::itemExpanded, this, &NetworkNeighbourhood::expand);
    // Items without a PathRole, such as the root or workgroups, emit an empty path.
    connect(&m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current)
            emit picked(pathOf(current));
    });
    refresh();
}

void NetworkNeighbourhood::refresh()
{
    // The new generation makes listings still pending from the old tree be dropped when they
    // answer, since clear() deletes the items they would fill.
    ++m_generation;
    // A new tree picks nothing: the server name typed meanwhile stays.
    const QSignalBlocker quiet(m_tree);
    m_tree.clear();
    // m_rootCaption may still be empty here; setRootCaption later renames the existing root.
    auto *root = new QTreeWidgetItem(&m_tree, {m_rootCaption});
    root->setIcon(0, m_tree.style()->standardIcon(QStyle::SP_DriveNetIcon));
    root->setData(0, LocationRole, kNetwork);
    // The indicator lets the root be expanded before it has any children, which starts its
    // listing.
    root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void NetworkNeighbourhood::setRootCaption(const QString &caption)
{
    m_rootCaption = caption;
    if (QTreeWidgetItem *root = m_tree.topLevelItem(0))
        root->setText(0, caption);
}

QString NetworkNeighbourhood::pathOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, PathRole).toString() : QString();
}

QString NetworkNeighbourhood::pathOfPlace(const QString &location, const QString &parentLocation)
{
    const QUrl url(location);
    const QUrl parent(parentLocation);
    // The smb root lists workgroups, which are no computers.
    const bool inSmbRoot = parent.scheme() == QStringLiteral("smb") && parent.host().isEmpty();
    if (url.scheme() != QStringLiteral("smb") || url.host().isEmpty() || inSmbRoot)
        return {};
    const QString share =
        url.path(QUrl::FullyDecoded).section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
    return QStringLiteral("//") + url.host() + (share.isEmpty() ? QString() : QLatin1Char('/') + share);
}

void NetworkNeighbourhood::expand(QTreeWidgetItem *item)
{
    // Each item is listed once; collapsing and expanding again reuses the children until refresh
    // rebuilds the tree.
    if (item->data(0, ListedRole).toBool())
        return;
    item->setData(0, ListedRole, true);
    // A disabled "…" child stands in until the answer arrives.
    auto *waiting = new QTreeWidgetItem(item, {QStringLiteral("…")});
    waiting->setDisabled(true);
    const QString parentLocation = item->data(0, LocationRole).toString();
    const QPointer<NetworkNeighbourhood> self(this);
    const int generation = m_generation;
    m_shares.list(parentLocation, [self, generation, item, waiting,
                                   parentLocation](const QList<Platform::NetworkPlace> &places) {
        // The QPointer drops the answer if this object is gone; the generation check drops it if
        // refresh has since deleted item and waiting.
        if (!self || self->m_generation != generation)
            return;
        delete waiting;
        const QIcon folder = self->m_tree.style()->standardIcon(QStyle::SP_DirIcon);
        for (const Platform::NetworkPlace &place : places) {
            auto *child = new QTreeWidgetItem(item, {displayName(QUrl(place.location))});
            child->setIcon(0, folder);
            // The child is named after place.location but listed and given a path from
            // place.target.
            child->setData(0, LocationRole, place.target);
            child->setData(0, PathRole, pathOfPlace(place.target, parentLocation));
            child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
        // An empty answer hides the expand arrow, so the item no longer looks expandable.
        if (places.isEmpty())
            item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    });
}

} // namespace Ui
