// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NetworkPage.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "network/ConnectionLine.h"
#include "platform/SodiumDataProtection.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "ui/TForm1.h"

namespace {

using Platform::NetworkPlace;

// Drives the network page of the main window through its widgets, found by object name. The first
// test fills the fixture's `shares->places`, which maps each address to the places listed under
// it, and checks what reaches `Edit19` when a tree row is picked. The second test writes one
// stored line to `reseau.ini` before `start()`, then checks that selecting it fills the fields,
// that `Button20` adds a line and `Button21` removes one, and that the file is deleted once the
// list is empty. `expand` returns its item so that calls can chain down the tree.
class NetworkPageTest : public MainWindowFixture
{
protected:
    template <typename Control> Control *control(const char *name)
    {
        // Returns null when no child has that name, which is why each test asserts its controls
        // before using them.
        return window->findChild<Control *>(QString::fromLatin1(name));
    }

    QTreeWidgetItem *expand(QTreeWidgetItem *item)
    {
        item->setExpanded(true);
        return item;
    }
};

TEST_F(NetworkPageTest, APickedShareGivesItsComputer)
{
    shares->places[QStringLiteral("network:///")] = {
        NetworkPlace{QStringLiteral("network:///smb-root"), QStringLiteral("smb:///")}};
    shares->places[QStringLiteral("smb:///")] = {
        NetworkPlace{QStringLiteral("smb://groupe/"), QStringLiteral("smb://groupe/")}};
    shares->places[QStringLiteral("smb://groupe/")] = {
        NetworkPlace{QStringLiteral("smb://name/"), QStringLiteral("smb://name/")}};
    shares->places[QStringLiteral("smb://name/")] = {
        NetworkPlace{QStringLiteral("smb://name/docs/"), QStringLiteral("smb://name/docs/")}};
    start();
    auto *tree = control<QTreeWidget>("ShellTreeView3");
    auto *edit19 = control<QLineEdit>("Edit19");
    ASSERT_TRUE(tree && edit19);

    QTreeWidgetItem *network = expand(tree->topLevelItem(0));
    ASSERT_EQ(network->childCount(), 1);
    QTreeWidgetItem *workgroup = expand(expand(network->child(0))->child(0));
    // The field is seeded with "avant" so that the next check shows that picking a workgroup
    // empties it, rather than leaving it untouched.
    edit19->setText(QStringLiteral("avant"));
    tree->setCurrentItem(workgroup);
    EXPECT_EQ(edit19->text(), QString()); // a workgroup is no computer
    QTreeWidgetItem *computer = expand(workgroup->child(0));
    EXPECT_EQ(computer->text(0), QStringLiteral("name"));
    QTreeWidgetItem *share = computer->child(0);
    EXPECT_EQ(share->text(0), QStringLiteral("docs"));
    tree->setCurrentItem(share);
    EXPECT_EQ(edit19->text(), QStringLiteral("name"));
}

TEST_F(NetworkPageTest, TheStoredLinesAreShownAtStartAndEditedFromThePage)
{
    QDir().mkpath(home.dataFolder());
    Platform::SodiumDataProtection protection;
    QFile file(dataFile(QStringLiteral("reseau.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The line is encoded with the same protection object the page uses to read it, and ends in
    // CRLF like a stored file.
    file.write(Network::connectionLine({QStringLiteral("NAS"), QStringLiteral("bob"), QStringLiteral("pw")},
                                       protection)
                   .toUtf8() +
               "\r\n");
    file.close();
    start();
    auto *list = control<QListWidget>("ListBox2");
    auto *remove = control<QPushButton>("Button21");
    ASSERT_TRUE(list && remove);
    ASSERT_EQ(list->count(), 1);
    // Nothing is selected yet, so removal is unavailable.
    EXPECT_FALSE(remove->isEnabled());

    // A real mouse click on the row, so the selection reaches the page as it would from a user.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(control<QLineEdit>("Edit19")->text(), QStringLiteral("NAS"));
    EXPECT_EQ(control<QLineEdit>("MaskEdit1")->text(), QStringLiteral("bob"));
    EXPECT_EQ(control<QLineEdit>("MaskEdit2")->text(), QStringLiteral("pw"));
    EXPECT_EQ(control<QLineEdit>("MaskEdit2")->echoMode(), QLineEdit::Password);

    control<QLineEdit>("Edit19")->setText(QStringLiteral("NAS2"));
    control<QPushButton>("Button20")->click();
    // Changing the host and clicking `Button20` adds a second line, leaving "NAS" in place.
    EXPECT_EQ(list->count(), 2);

    // Removes row 0 twice, checking the count after each click: 2 then 1, and 1 then 0.
    for (int left = 2; left > 0; --left) {
        list->setCurrentItem(list->item(0), QItemSelectionModel::ClearAndSelect);
        remove->click();
        EXPECT_EQ(list->count(), left - 1);
    }
    EXPECT_EQ(list->count(), 0);
    // Removing the last line deletes the file rather than leaving it empty.
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("reseau.ini"))));
}

} // namespace
