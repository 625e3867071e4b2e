// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/restore/ArchiveTreeModel.h"

#include <algorithm>

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QStyle>

namespace Ui {

using Restore::ArchiveTree;
using Node = ArchiveTree::Node;

// The folder and file icons are taken once from the application style and reused for every row.
ArchiveTreeModel::ArchiveTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_folderIcon(QApplication::style()->standardIcon(QStyle::SP_DirIcon))
    , m_fileIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon))
{
}

// Resets the model for a new tree: search mode ends, matches are dropped and every folder's
// fetched count returns to zero, so rows load again in batches as the view asks for them.
void ArchiveTreeModel::setTree(ArchiveTree *tree)
{
    beginResetModel();
    m_tree = tree;
    m_searching = false;
    m_matches.clear();
    m_fetched.clear();
    endResetModel();
}

// Swaps in a flat result list; with searching true, the root's rows are the matches and no row has
// children or a parent.
void ArchiveTreeModel::showMatches(std::vector<Node> matches, bool searching)
{
    beginResetModel();
    m_matches = std::move(matches);
    m_searching = searching;
    m_fetched.clear();
    endResetModel();
}

void ArchiveTreeModel::setColumnCaptions(const QStringList &captions)
{
    m_captions = captions;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

Node ArchiveTreeModel::nodeAt(const QModelIndex &index) const
{
    // The node id travels in the index's internal id, and an invalid index stands for the root.
    return index.isValid() ? Node(index.internalId()) : ArchiveTree::kRoot;
}

QModelIndex ArchiveTreeModel::indexOf(Node node) const
{
    // The root, and every row in search mode, maps to the invalid index, since search rows all sit
    // directly under the root.
    if (!m_tree || node == ArchiveTree::kRoot || m_searching)
        return {};
    return createIndex(int(m_tree->row(node)), 0, quintptr(node));
}

Node ArchiveTreeModel::folderOf(const QModelIndex &parent) const
{
    return nodeAt(parent);
}

// Gives the real number of children, which may exceed the rows shown so far; in search mode only
// the root has any.
quint32 ArchiveTreeModel::childTotal(Node folder) const
{
    if (!m_tree)
        return 0;
    if (m_searching)
        return folder == ArchiveTree::kRoot ? quint32(m_matches.size()) : 0;
    return m_tree->isFolder(folder) ? quint32(m_tree->children(folder).size()) : 0;
}

QModelIndex ArchiveTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node folder = folderOf(parent);
    // Rows past the fetched count do not exist for the view yet, even when the folder holds them.
    if (row < 0 || column < 0 || column >= ColumnCount || quint32(row) >= m_fetched.value(folder))
        return {};
    const Node node = m_searching ? m_matches[size_t(row)] : m_tree->children(folder)[size_t(row)];
    return createIndex(row, column, quintptr(node));
}

QModelIndex ArchiveTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || m_searching)
        return {};
    return indexOf(m_tree->parent(nodeAt(child)));
}

int ArchiveTreeModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 carries children.
    if (parent.column() > 0)
        return 0;
    return int(m_fetched.value(folderOf(parent)));
}

int ArchiveTreeModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

bool ArchiveTreeModel::hasChildren(const QModelIndex &parent) const
{
    return parent.column() <= 0 && childTotal(folderOf(parent)) > 0;
}

bool ArchiveTreeModel::canFetchMore(const QModelIndex &parent) const
{
    const Node folder = folderOf(parent);
    return parent.column() <= 0 && m_fetched.value(folder) < childTotal(folder);
}

void ArchiveTreeModel::fetchMore(const QModelIndex &parent)
{
    const Node folder = folderOf(parent);
    const quint32 fetched = m_fetched.value(folder);
    // At most kBatch rows are added per call: with kBatch + 5 children and none fetched, the first
    // call adds kBatch rows, the second adds 5, and a third returns at once.
    const quint32 more = std::min<quint32>(kBatch, childTotal(folder) - fetched);
    if (more == 0)
        return;
    // The row range is inclusive, so fetched 0 and more 3 inserts rows 0 to 2; the new count is
    // stored between begin and end so the view sees the new total.
    beginInsertRows(parent, int(fetched), int(fetched + more - 1));
    m_fetched.insert(folder, fetched + more);
    endInsertRows();
}

QVariant ArchiveTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_tree)
        return {};
    const Node node = nodeAt(index);
    const bool folder = m_tree->isFolder(node);
    switch (index.column()) {
    case NameColumn:
        if (role == Qt::DisplayRole)
            return m_searching ? m_tree->path(node) : m_tree->name(node);
        if (role == Qt::DecorationRole)
            return folder ? m_folderIcon : m_fileIcon;
        if (role == Qt::CheckStateRole) {
            switch (m_tree->check(node)) {
            case ArchiveTree::Check::Checked:
                return Qt::Checked;
            case ArchiveTree::Check::Partly:
                return Qt::PartiallyChecked;
            case ArchiveTree::Check::Unchecked:
                return Qt::Unchecked;
            }
        }
        if (role == Qt::ToolTipRole)
            return m_tree->path(node);
        break;
    case SizeColumn:
        if (role == Qt::DisplayRole)
            return QLocale().formattedDataSize(qint64(m_tree->size(node)));
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case DateColumn:
        if (role == Qt::DisplayRole) {
            const std::optional<qint64> modified = m_tree->modified(node);
            // A node without a modification time gets an empty cell.
            return modified
                       ? QLocale().toString(QDateTime::fromSecsSinceEpoch(*modified), QLocale::ShortFormat)
                       : QString();
        }
        break;
    default:
        break;
    }
    return {};
}

bool ArchiveTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !m_tree || role != Qt::CheckStateRole || index.column() != NameColumn)
        return false;
    // A partly ticked folder ticks whole at a click.
    const bool checked = value.value<Qt::CheckState>() != Qt::Unchecked;
    // After the tick, every fetched row's check state is resent, not only the clicked row's, and
    // then checksChanged is emitted.
    m_tree->setChecked(nodeAt(index), checked);
    refreshChecks();
    emit checksChanged();
    return true;
}

void ArchiveTreeModel::refreshChecks()
{
    const QList<int> roles{Qt::CheckStateRole};
    // Emits one dataChanged per folder with fetched rows, covering rows 0 to count minus 1 of the
    // name column and the check role only; folders with no fetched rows are skipped, because
    // index(-1) would be invalid.
    for (auto it = m_fetched.cbegin(); it != m_fetched.cend(); ++it) {
        if (it.value() == 0)
            continue;
        const QModelIndex parent = m_searching ? QModelIndex() : indexOf(it.key());
        emit dataChanged(index(0, NameColumn, parent), index(int(it.value()) - 1, NameColumn, parent), roles);
    }
}

Qt::ItemFlags ArchiveTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every cell can be selected, but only the name column offers a check box.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == NameColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ArchiveTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections beyond the caption list fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_captions.size())
        return m_captions.at(section);
    return QAbstractItemModel::headerData(section, orientation, role);
}

} // namespace Ui
