// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>

#include "archive/ArchiveEntry.h"

namespace Archive {
class ArchiveReader;
}

namespace Restore {

// The entries of an archive as folders and files, for browsing them and
// choosing what to restore. Built once by one walk over the directory, in a
// compact form (a million entries take some tens of megabytes), with each
// folder's children already sorted, so that showing a folder costs nothing.
// A folder named by no entry of its own ("home" of "home/alice/a.txt") is
// still a folder of the tree. Refused entries and links are left out.
class ArchiveTree final
{
public:
    using Node = quint32;
    static constexpr Node kRoot = 0;

    enum class Check
    {
        Unchecked,
        Partly,
        Checked,
    };

    ArchiveTree();
    // Walks the reader's entries; stops early (and returns nothing) once stop is set.
    static std::optional<ArchiveTree> build(const Archive::ArchiveReader &reader,
                                            const std::atomic<bool> &stop);

    bool isFolder(Node node) const { return m_nodes[node].folder; }
    Node parent(Node node) const { return m_nodes[node].parent; }
    QString name(Node node) const;
    // The path below the archive's top, "/" between folders.
    QString path(Node node) const;
    // A file's size; a folder's, the sum of its files.
    quint64 size(Node node) const { return m_nodes[node].size; }
    // Seconds since the epoch; nothing for a folder named by no entry.
    std::optional<qint64> modified(Node node) const;
    // Folders first, then files, each by name.
    const std::vector<Node> &children(Node folder) const
    {
        return m_folders[m_nodes[folder].folder - 1].children;
    }
    // Its place among its parent's children.
    quint32 row(Node node) const { return m_nodes[node].row; }
    quint64 fileCount() const { return m_files; }
    quint64 totalSize() const { return m_nodes[kRoot].size; }
    // Entries left out: refused by the reader's checks, or neither file nor folder.
    quint64 leftOut() const { return m_leftOut; }
    // The smallest encrypted file: reading it whole tells whether a password is right.
    const std::optional<Archive::ArchiveEntry> &passwordProbe() const { return m_probe; }

    // Ticking a folder ticks everything under it; a folder shows ticked when all under it is.
    Check check(Node node) const;
    void setChecked(Node node, bool checked);
    quint64 checkedFiles() const { return m_checkedFiles; }
    quint64 checkedBytes() const { return m_checkedBytes; }
    // Whether the restore takes this entry: ticked files, and folders ticked whole (their mode and time).
    bool selected(const Archive::ArchiveEntry &entry) const;

    // Nodes whose name contains the text, without regard to case, in the archive's order; at most limit.
    std::vector<Node> search(const QString &text, size_t limit) const;

private:
    static constexpr quint32 kNoFolder = 0;
    static constexpr quint64 kNoEntry = ~quint64(0);

    struct NodeData
    {
        quint64 size = 0;
        qint64 modified = 0;
        quint64 entry = kNoEntry;
        quint32 parent = 0;
        quint32 nameOffset = 0;
        quint32 folder = kNoFolder; // 1 + its place in m_folders
        quint32 row = 0;
        quint16 nameLength = 0;
        bool checked = false;
    };
    struct FolderData
    {
        std::vector<Node> children;
        quint64 descendants = 0; // nodes under it
        quint64 checkedDescendants = 0;
    };

    Node addNode(Node parent, QByteArrayView leaf, bool folder);
    Node folderAt(QByteArrayView path, QHash<QByteArray, Node> &folders);
    void finish();
    QByteArray rawName(Node node) const;
    FolderData &folderOf(Node node) { return m_folders[m_nodes[node].folder - 1]; }
    const FolderData &folderOf(Node node) const { return m_folders[m_nodes[node].folder - 1]; }
    void flip(Node node, bool checked);
    void settleAncestors(Node node);

    std::vector<NodeData> m_nodes;
    std::vector<FolderData> m_folders;
    QByteArray m_names;
    std::vector<Node> m_nodeOfEntry; // by the entry's index; kRoot when left out
    quint64 m_files = 0;
    quint64 m_leftOut = 0;
    quint64 m_checkedFiles = 0;
    quint64 m_checkedBytes = 0;
    std::optional<Archive::ArchiveEntry> m_probe;
};

} // namespace Restore
