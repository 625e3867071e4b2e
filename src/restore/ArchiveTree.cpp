// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/ArchiveTree.h"

#include <algorithm>
#include <cstring>

#include <QFile>

#include "archive/ArchiveReader.h"

namespace Restore {

namespace {

using Archive::ArchiveEntry;

// Lowercases only A to Z; every other byte, including UTF-8 bytes at or above 0x80, is left as it
// is.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

// Node 0 is the root and gets m_folders[0], stored as folder 1, so that folder 0 can mean "not a
// folder".
ArchiveTree::ArchiveTree()
{
    NodeData root;
    root.folder = 1;
    m_nodes.push_back(root);
    m_folders.emplace_back();
}

// Appends the leaf's bytes to the shared m_names buffer, recording offset and length instead of a
// string per node. The new node's number is its place in m_nodes. A folder's index is read after
// emplace_back, so it is one past its slot. The parent's children stay unsorted until finish().
ArchiveTree::Node ArchiveTree::addNode(Node parent, QByteArrayView leaf, bool folder)
{
    NodeData data;
    data.parent = parent;
    data.nameOffset = quint32(m_names.size());
    data.nameLength = quint16(leaf.size());
    m_names.append(leaf);
    if (folder) {
        m_folders.emplace_back();
        data.folder = quint32(m_folders.size());
    }
    const Node node = Node(m_nodes.size());
    m_nodes.push_back(data);
    folderOf(parent).children.push_back(node);
    return node;
}

// Finds or makes the folder for a full path, memoized by the path bytes. Missing ancestors are
// made first by recursion: for "home/alice", "home" under the root becomes node n and "alice"
// becomes n+1. So a parent always has a lower number than its children.
ArchiveTree::Node ArchiveTree::folderAt(QByteArrayView path, QHash<QByteArray, Node> &folders)
{
    if (path.isEmpty())
        return kRoot;
    const QByteArray key = path.toByteArray();
    if (const auto found = folders.constFind(key); found != folders.cend())
        return *found;
    const qsizetype slash = path.lastIndexOf('/');
    const Node parent = folderAt(slash < 0 ? QByteArrayView() : path.first(slash), folders);
    const Node node = addNode(parent, slash < 0 ? path : path.sliced(slash + 1), true);
    folders.insert(key, node);
    return node;
}

std::optional<ArchiveTree> ArchiveTree::build(const Archive::ArchiveReader &reader,
                                              const std::atomic<bool> &stop)
{
    ArchiveTree tree;
    QHash<QByteArray, Node> folders;
    QByteArray lastParentPath;
    Node lastParent = kRoot;
    bool stopped = false;
    // The walk visits entries in archive order; returning false from this lambda ends it.
    reader.forEachEntry([&](const ArchiveEntry &entry) {
        if (stop) {
            stopped = true;
            return false;
        }
        // The entry-to-node map grows to cover each index, filling gaps with kRoot, so an entry
        // left out maps to the root.
        if (entry.index >= tree.m_nodeOfEntry.size())
            tree.m_nodeOfEntry.resize(entry.index + 1, kRoot);
        // Links and other kinds, and entries the reader refused, get no node and are only counted.
        if (entry.kind == ArchiveEntry::Kind::Other || reader.refusals().count(entry.index) != 0) {
            ++tree.m_leftOut;
            return true;
        }
        Node node = kRoot;
        if (entry.kind == ArchiveEntry::Kind::Folder) {
            // A folder entry may find a node already made as the parent of an earlier file; the
            // entry's index and time are then attached to that node.
            node = tree.folderAt(entry.name, folders);
        } else {
            const qsizetype slash = entry.name.lastIndexOf('/');
            const QByteArrayView parentPath =
                slash < 0 ? QByteArrayView() : QByteArrayView(entry.name).first(slash);
            // Files of one folder usually come in a row, so the last parent path is kept to skip
            // the hash lookup.
            if (parentPath != QByteArrayView(lastParentPath)) {
                lastParent = tree.folderAt(parentPath, folders);
                lastParentPath = parentPath.toByteArray();
            }
            // With no slash, slash + 1 is 0 and the whole name is the leaf.
            node = tree.addNode(lastParent, QByteArrayView(entry.name).sliced(slash + 1), false);
            tree.m_nodes[node].size = entry.size;
            ++tree.m_files;
            // The strict less-than keeps the first of several encrypted files of the same smallest
            // size.
            if (entry.encrypted && (!tree.m_probe || entry.size < tree.m_probe->size))
                tree.m_probe = entry;
        }
        tree.m_nodes[node].entry = entry.index;
        tree.m_nodes[node].modified = entry.modified;
        tree.m_nodeOfEntry[entry.index] = node;
        return true;
    });
    // A stopped walk returns nothing rather than a partial tree.
    if (stopped)
        return std::nullopt;
    tree.finish();
    return tree;
}

void ArchiveTree::finish()
{
    // Children always come after their parent: one backward pass sums sizes and counts.
    for (Node node = Node(m_nodes.size() - 1); node > kRoot; --node) {
        // Each node adds its size to its parent, and its parent's size already includes this
        // node's children. For the root, home and a.txt (10 bytes): a.txt gives home 10 bytes and
        // one descendant, then home gives the root 10 bytes and 1 + 1 = 2 descendants.
        const NodeData &data = m_nodes[node];
        m_nodes[data.parent].size += data.size;
        folderOf(data.parent).descendants += 1 + (data.folder ? folderOf(node).descendants : 0);
    }
    for (FolderData &folder : m_folders) {
        // Folders sort before files. Names compare by ASCII letters without case, and a name that
        // is a prefix of another comes first.
        std::sort(folder.children.begin(), folder.children.end(), [this](Node a, Node b) {
            const NodeData &first = m_nodes[a];
            const NodeData &second = m_nodes[b];
            if ((first.folder != kNoFolder) != (second.folder != kNoFolder))
                return first.folder != kNoFolder;
            const char *x = m_names.constData() + first.nameOffset;
            const char *y = m_names.constData() + second.nameOffset;
            const int common = std::min(first.nameLength, second.nameLength);
            for (int i = 0; i < common; ++i) {
                if (lowerAscii(x[i]) != lowerAscii(y[i]))
                    return lowerAscii(x[i]) < lowerAscii(y[i]);
            }
            if (first.nameLength != second.nameLength)
                return first.nameLength < second.nameLength;
            // Names equal apart from case fall back to raw bytes, so "Readme" sorts before
            // "readme" and the order is always the same.
            return std::memcmp(x, y, size_t(common)) < 0;
        });
        // Each node's row caches its place in the sorted list, so finding it costs no search.
        for (quint32 row = 0; row < folder.children.size(); ++row)
            m_nodes[folder.children[row]].row = row;
    }
}

QByteArray ArchiveTree::rawName(Node node) const
{
    const NodeData &data = m_nodes[node];
    // fromRawData points into m_names without copying, so the result is only valid while m_names
    // is unchanged.
    return QByteArray::fromRawData(m_names.constData() + data.nameOffset, data.nameLength);
}

QString ArchiveTree::name(Node node) const
{
    return QFile::decodeName(rawName(node));
}

// Walks from the node up to the root, prepending each leaf: for a.txt under home/alice it builds
// "a.txt", then "alice/a.txt", then "home/alice/a.txt". The root adds nothing.
QString ArchiveTree::path(Node node) const
{
    QByteArray path;
    for (Node each = node; each != kRoot; each = parent(each))
        path.prepend(path.isEmpty() ? rawName(each) : rawName(each) + '/');
    return QFile::decodeName(path);
}

std::optional<qint64> ArchiveTree::modified(Node node) const
{
    const NodeData &data = m_nodes[node];
    // Only folders made as parents of files lack an entry; every node made from an entry carries
    // its time.
    if (data.entry == kNoEntry)
        return std::nullopt;
    return data.modified;
}

ArchiveTree::Check ArchiveTree::check(Node node) const
{
    const NodeData &data = m_nodes[node];
    // A file, or a folder with nothing under it, shows its own flag. A fuller folder shows a state
    // derived from counts: 2 of 3 descendants ticked gives Partly.
    if (!data.folder || folderOf(node).descendants == 0)
        return data.checked ? Check::Checked : Check::Unchecked;
    const FolderData &folder = folderOf(node);
    if (folder.checkedDescendants == 0)
        return Check::Unchecked;
    return folder.checkedDescendants == folder.descendants ? Check::Checked : Check::Partly;
}

// Changes one node's own flag and adds or subtracts one in the checked count of every ancestor up
// to the root. Setting the same value again does nothing, which keeps the counts exact. The root's
// flag never changes.
void ArchiveTree::flip(Node node, bool checked)
{
    NodeData &data = m_nodes[node];
    if (data.checked == checked || node == kRoot)
        return;
    data.checked = checked;
    if (!data.folder) {
        // Only files count towards checkedFiles and checkedBytes; a folder's flag counts only in
        // its ancestors' checkedDescendants.
        m_checkedFiles = checked ? m_checkedFiles + 1 : m_checkedFiles - 1;
        m_checkedBytes = checked ? m_checkedBytes + data.size : m_checkedBytes - data.size;
    }
    // The loop ends after the root, so the root's count covers the whole tree.
    for (Node each = data.parent;; each = parent(each)) {
        FolderData &folder = folderOf(each);
        folder.checkedDescendants = checked ? folder.checkedDescendants + 1 : folder.checkedDescendants - 1;
        if (each == kRoot)
            break;
    }
}

void ArchiveTree::settleAncestors(Node node)
{
    // A folder is ticked itself, so that its own entry is restored, exactly when all under it is.
    for (Node each = parent(node); each != kRoot; each = parent(each)) {
        const FolderData &folder = folderOf(each);
        flip(each, folder.descendants > 0 && folder.checkedDescendants == folder.descendants);
    }
}

// Walks the subtree with an explicit stack, with no recursion however deep the folders go,
// flipping every node below. For the root, flip leaves the root's own flag alone and there are no
// ancestors to settle.
void ArchiveTree::setChecked(Node node, bool checked)
{
    std::vector<Node> pending{node};
    while (!pending.empty()) {
        const Node each = pending.back();
        pending.pop_back();
        flip(each, checked);
        if (m_nodes[each].folder)
            pending.insert(pending.end(), children(each).cbegin(), children(each).cend());
    }
    if (node != kRoot)
        settleAncestors(node);
}

bool ArchiveTree::selected(const ArchiveEntry &entry) const
{
    if (entry.index >= m_nodeOfEntry.size())
        return false;
    const Node node = m_nodeOfEntry[entry.index];
    // Entries beyond the map or mapped to the root were left out and are never taken.
    return node != kRoot && m_nodes[node].checked;
}

std::vector<ArchiveTree::Node> ArchiveTree::search(const QString &text, size_t limit) const
{
    std::vector<Node> found;
    if (text.isEmpty())
        return found;
    // Names are bytes: an ASCII text is sought in them as bytes, without decoding a million names.
    const bool ascii = isAscii(text);
    // The text is ASCII here, so its lowercase Latin-1 bytes are the same as its lowercase UTF-8
    // bytes.
    const QByteArray needle = text.toLower().toLatin1();
    const QString wanted = text.toLower();
    QByteArray lowered;
    // Starts at 1 to skip the root and goes in node order, stopping once limit nodes are found.
    for (Node node = 1; node < m_nodes.size() && found.size() < limit; ++node) {
        bool match = false;
        if (ascii) {
            const QByteArray name = rawName(node);
            lowered.resize(name.size());
            std::transform(name.cbegin(), name.cend(), lowered.begin(), lowerAscii);
            match = lowered.contains(needle);
        } else {
            // A non-ASCII text needs each name decoded and compared as Unicode, which is slower.
            match = name(node).contains(wanted, Qt::CaseInsensitive);
        }
        if (match)
            found.push_back(node);
    }
    return found;
}

} // namespace Restore
