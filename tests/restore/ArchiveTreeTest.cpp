// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/ArchiveTree.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "archive/ArchiveReader.h"
#include "support/QtPrinters.h"
#include "support/RawNames.h"

using Archive::ArchiveEntry;
using Archive::ArchiveReader;
using Restore::ArchiveTree;

namespace {

// Folders named only by their files, a folder entry of its own, an empty folder, a name that
// climbs out (refused) and a link (never restored).
const QString kMakeArchive = QStringLiteral(R"(
import sys, zipfile
def info(name, mode, when=1700000000):
    i = zipfile.ZipInfo(name, (2023, 11, 14, 22, 13, 20))
    i.create_system = 3
    i.external_attr = mode << 16
    return i
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr(info('home/alice/b.txt', 0o100644), b'bb')
    z.writestr(info('home/alice/A.txt', 0o100600), b'a')
    z.writestr(info('home/alice/sous/c.txt', 0o100644), b'ccc')
    z.writestr(info('home/alice/sous/', 0o40700), b'')
    z.writestr(info('home/alice/vide/', 0o40755), b'')
    z.writestr(info('../dehors.txt', 0o100644), b'x')
    z.writestr(info('home/alice/lien', 0o120777), b'/etc/passwd')
)");

// Each test writes the archive into a fresh temporary folder, opens it and builds the tree once
// from it.
class ArchiveTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The script prints nothing when it succeeds.
        ASSERT_EQ(RawNames::runPython(kMakeArchive, {path}), QByteArray());
        ASSERT_TRUE(reader.open()) << qPrintable(reader.errorString());
        // The stop flag is never raised, so the build must give a tree.
        const std::atomic<bool> stop{false};
        std::optional<ArchiveTree> built = ArchiveTree::build(reader, stop);
        ASSERT_TRUE(built.has_value());
        tree = std::move(*built);
    }

    // The node at a path of names below the top.
    ArchiveTree::Node at(const QStringList &names) const
    {
        // Walks down from the root by name; a missing name records a failure and falls back to the
        // root, so later calls still get a valid node.
        ArchiveTree::Node node = ArchiveTree::kRoot;
        for (const QString &name : names) {
            const std::vector<ArchiveTree::Node> &children = tree.children(node);
            const auto found = std::find_if(children.cbegin(), children.cend(), [&](ArchiveTree::Node child) {
                return tree.name(child) == name;
            });
            EXPECT_NE(found, children.cend()) << qPrintable(name);
            node = found == children.cend() ? ArchiveTree::kRoot : *found;
        }
        return node;
    }

    QStringList childNames(ArchiveTree::Node node) const
    {
        QStringList names;
        for (ArchiveTree::Node child : tree.children(node))
            names.append(tree.name(child));
        return names;
    }

    // The entries a restore would take, by name.
    QStringList selectedNames() const
    {
        QStringList names;
        // The callback returns true to go on through every entry; the result is sorted because
        // entries come in archive order.
        reader.forEachEntry([&](const ArchiveEntry &entry) {
            if (tree.selected(entry))
                names.append(entry.displayName());
            return true;
        });
        names.sort();
        return names;
    }

    // Declared before path and reader, whose initialisers use it, since members are built in this
    // order.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("a.zip"));
    ArchiveReader reader{path};
    ArchiveTree tree;
};

} // namespace

TEST_F(ArchiveTreeTest, FoldersComeFirstThenFilesByNameWithSizesAndDates)
{
    EXPECT_EQ(childNames(ArchiveTree::kRoot), QStringList{QStringLiteral("home")});
    const ArchiveTree::Node alice = at({QStringLiteral("home"), QStringLiteral("alice")});
    // Folders are listed first, then files by name.
    EXPECT_EQ(childNames(alice), (QStringList{QStringLiteral("sous"), QStringLiteral("vide"),
                                              QStringLiteral("A.txt"), QStringLiteral("b.txt")}));
    // Three files: b.txt, A.txt and c.txt; the climbing name and the link are counted as left out
    // instead.
    EXPECT_EQ(tree.fileCount(), 3u);
    EXPECT_EQ(tree.leftOut(), 2u) << "the name that climbs out and the link";
    // 6 bytes = 2 (b.txt) + 1 (A.txt) + 3 (c.txt); the refused entry and the link add nothing.
    EXPECT_EQ(tree.size(alice), 6u);
    EXPECT_EQ(tree.totalSize(), 6u);
    EXPECT_EQ(tree.path(at({QStringLiteral("home"), QStringLiteral("alice"), QStringLiteral("sous"),
                            QStringLiteral("c.txt")})),
              QStringLiteral("home/alice/sous/c.txt"));
    // A folder known only through its files has no time, while one that has an entry of its own
    // has one.
    EXPECT_FALSE(tree.modified(alice).has_value()) << "named by no entry";
    EXPECT_TRUE(tree.modified(at({QStringLiteral("home"), QStringLiteral("alice"), QStringLiteral("sous")}))
                    .has_value());
    // row() is the child's index in its parent's list of children.
    for (ArchiveTree::Node child : tree.children(alice))
        EXPECT_EQ(tree.children(alice).at(tree.row(child)), child);
}

TEST_F(ArchiveTreeTest, TicksFollowFoldersAndAFolderEntryIsTakenOnlyWhole)
{
    const QStringList alice{QStringLiteral("home"), QStringLiteral("alice")};
    const ArchiveTree::Node sous = at(alice + QStringList{QStringLiteral("sous")});
    const ArchiveTree::Node c = at(alice + QStringList{QStringLiteral("sous"), QStringLiteral("c.txt")});
    const ArchiveTree::Node vide = at(alice + QStringList{QStringLiteral("vide")});

    // Ticking a folder ticks its files and leaves its parent partly ticked; the selection takes
    // the folder's own entry along with its one file of 3 bytes.
    tree.setChecked(sous, true);
    EXPECT_EQ(tree.check(c), ArchiveTree::Check::Checked);
    EXPECT_EQ(tree.check(at(alice)), ArchiveTree::Check::Partly);
    EXPECT_EQ(selectedNames(),
              (QStringList{QStringLiteral("home/alice/sous"), QStringLiteral("home/alice/sous/c.txt")}));
    EXPECT_EQ(tree.checkedFiles(), 1u);
    EXPECT_EQ(tree.checkedBytes(), 3u);

    // A file unticked: its folder is no longer whole, so its mode and time are not set again.
    tree.setChecked(c, false);
    // With its only file unticked the folder counts as unticked, so its own entry leaves the
    // selection as well.
    EXPECT_EQ(tree.check(sous), ArchiveTree::Check::Unchecked);
    EXPECT_TRUE(selectedNames().isEmpty());

    // The empty folder ticks by itself; the whole tree from the top.
    tree.setChecked(vide, true);
    // A folder with no files ticks by itself.
    EXPECT_EQ(tree.check(vide), ArchiveTree::Check::Checked);
    EXPECT_EQ(selectedNames(), QStringList{QStringLiteral("home/alice/vide")});
    tree.setChecked(ArchiveTree::kRoot, true);
    EXPECT_EQ(tree.check(ArchiveTree::kRoot), ArchiveTree::Check::Checked);
    EXPECT_EQ(tree.check(at(alice)), ArchiveTree::Check::Checked);
    // Five entries: the three files and the two folder entries; the climbing name and the link are
    // never selected.
    EXPECT_EQ(selectedNames().size(), 5);
    EXPECT_EQ(tree.checkedFiles(), 3u);
    tree.setChecked(at({QStringLiteral("home")}), false);
    EXPECT_EQ(tree.check(ArchiveTree::kRoot), ArchiveTree::Check::Unchecked);
    // Unticking the only top folder clears the root and every byte count.
    EXPECT_EQ(tree.checkedBytes(), 0u);
}

TEST_F(ArchiveTreeTest, SearchFindsNamesWithoutRegardToCase)
{
    const auto paths = [this](const QString &text) {
        QStringList found;
        // The limit of 10 is above every match here.
        for (ArchiveTree::Node node : tree.search(text, 10))
            found.append(tree.path(node));
        return found;
    };
    // Matches regardless of case.
    EXPECT_EQ(paths(QStringLiteral("a.TXT")), QStringList{QStringLiteral("home/alice/A.txt")});
    EXPECT_EQ(paths(QStringLiteral("sous")), QStringList{QStringLiteral("home/alice/sous")});
    EXPECT_EQ(paths(QStringLiteral(".txt")).size(), 3);
    // The limit cuts the three matches to two.
    EXPECT_EQ(tree.search(QStringLiteral(".txt"), 2).size(), 2u);
    // A refused entry is not in the tree, so search cannot find it.
    EXPECT_TRUE(paths(QStringLiteral("dehors")).isEmpty());
    EXPECT_TRUE(paths(QStringLiteral("é")).isEmpty());
}
