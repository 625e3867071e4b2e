// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>

#include "restore/ArchiveTree.h"

namespace Ui {

// The folders and files of an archive for a tree view, with a tick box on each.
// A folder's rows are handed to the view a batch at a time as it scrolls
// (canFetchMore/fetchMore), so a folder of a million files opens at once.
// With a search, the rows are the matching files and folders, by their path.
class ArchiveTreeModel final : public QAbstractItemModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArchiveTreeModel)

public:
    enum Column
    {
        NameColumn,
        SizeColumn,
        DateColumn,
        ColumnCount
    };
    static constexpr int kBatch = 1000;

    explicit ArchiveTreeModel(QObject *parent = nullptr);

    // The tree shown, or none; the model does not own it.
    void setTree(Restore::ArchiveTree *tree);
    // The rows of a search, by path; an empty list of matches goes back to the folders.
    void showMatches(std::vector<Restore::ArchiveTree::Node> matches, bool searching);
    void setColumnCaptions(const QStringList &captions);
    Restore::ArchiveTree::Node nodeAt(const QModelIndex &index) const;
    QModelIndex indexOf(Restore::ArchiveTree::Node node) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The ticks changed: the count and size chosen changed with them.
    void checksChanged();

private:
    Restore::ArchiveTree::Node folderOf(const QModelIndex &parent) const;
    quint32 childTotal(Restore::ArchiveTree::Node folder) const;
    // Repaints the tick boxes of every row handed to the view.
    void refreshChecks();

    Restore::ArchiveTree *m_tree = nullptr;
    bool m_searching = false;
    std::vector<Restore::ArchiveTree::Node> m_matches;
    QHash<Restore::ArchiveTree::Node, quint32> m_fetched; // rows handed to the view, by folder
    QStringList m_captions;
    QIcon m_folderIcon;
    QIcon m_fileIcon;
};

} // namespace Ui
