// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "backup/BackupArchive.h"
#include "core/ArchiveName.h"
#include "journal/ListViews.h"
#include "support/ListRows.h"
#include "ui/ConnectionPromptFixture.h"
#include "ui/EditorPage.h"
#include "ui/HeaderToolbar.h"
#include "ui/HistoryPage.h"
#include "ui/MainMenu.h"
#include "ui/ScheduleListPage.h"
#include "ui/TaskPaneBar.h"
#include "ui/restore/RestorePage.h"

namespace {

// Getting files back: a row's archive handed to the desktop, and what is said when it cannot be.
class ArchiveOpeningTest : public ConnectionPromptTest
{
protected:
    // Both folder names hold a blank, so every archive path handed to the shell or shown in a
    // message carries one.
    ArchiveOpeningTest()
    {
        source = home.path() + QStringLiteral("/Mes documents");
        target = home.path() + QStringLiteral("/cle usb");
        QDir().mkpath(source);
        QDir().mkpath(target);
        QFile letter(source + QStringLiteral("/lettre.txt"));
        // A failed open is recorded as a failure, but the fixture goes on with a source holding no
        // file.
        EXPECT_TRUE(letter.open(QIODevice::WriteOnly));
        letter.write("Bonjour\n");
    }

    // Finds an action among all the window's children by object name; a missing one fails the test
    // with its name.
    QAction *action(const char *name) const
    {
        auto *found = window->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The menu as the user opens it on the current row: its items follow that row.
    void openMenu(QMenu *menu) { emit menu->aboutToShow(); }

    // Runs the editor's backup of source into target, which leaves a history row.
    void backUp()
    {
        // The archive must exist as soon as the click returns, so the backup has run to its end by
        // then.
        Ui::EditorPage &editor = *window->editorPage();
        editor.Edit13->setText(source);
        editor.Edit14->setText(target);
        editor.JvXPBar3->header()->click();
        ASSERT_TRUE(QFile::exists(archive()));
    }

    // Where the editor's backup lands: the target folder plus the name Core::ZipArchiveName
    // derives from the source path.
    QString archive() const { return target + QLatin1Char('/') + Core::ZipArchiveName(source); }

    QString source;
    QString target;
};

TEST_F(ArchiveOpeningTest, AHistoryRowAndAListRowOpenTheirArchiveAndItsFolder)
{
    // One schedule line from source to target, so the list page has a row whose archive is the
    // editor's backup.
    startWithLines({scheduleLine(source, target)});
    backUp();

    QTreeView *history = window->historyPage()->ListView1;
    ASSERT_EQ(rowCount(history), 1);
    // The menu's items follow the current row when it is about to show, so the row is chosen
    // before openMenu.
    history->setCurrentIndex(history->model()->index(0, 0));
    openMenu(window->historyPage()->historyMenu);
    ASSERT_TRUE(action("historyOpenArchive")->isEnabled());
    action("historyOpenArchive")->trigger();
    action("historyOpenArchiveFolder")->trigger();
    // open received the archive file and explore its folder, the target, each once.
    EXPECT_EQ(shell->opened, QStringList{archive()});
    EXPECT_EQ(shell->explored, QStringList{target});

    QTreeWidget *lines = window->scheduleListPage()->ListView2;
    // Each page's two actions add one more request: both lists then hold every path twice, once
    // per page.
    window->pages()->setCurrentWidget(window->scheduleListPage());
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    lines->setCurrentItem(lines->topLevelItem(0));
    openMenu(window->scheduleListPage()->PopupMenu2);
    ASSERT_TRUE(action("listOpenArchive")->isEnabled());
    action("listOpenArchive")->trigger();
    action("listOpenArchiveFolder")->trigger();
    EXPECT_EQ(shell->opened, (QStringList{archive(), archive()}));
    EXPECT_EQ(shell->explored, (QStringList{target, target}));
    // No message was raised, since the archive exists and the shell answers true by default.
    EXPECT_TRUE(dialogs->asked.isEmpty()) << dialogs->asked.join(QLatin1Char('\n')).toStdString();

    // A row of an error names no archive: nothing to open.
    Journal::rowsOf(history)->append(
        Journal::historyListRow(Journal::HistoryRows::targetMissing(QTime::currentTime(), source, target)));
    // The appended error row sits at index 1, after the backup's row at 0.
    history->setCurrentIndex(history->model()->index(1, 0));
    openMenu(window->historyPage()->historyMenu);
    // Both history actions turn off for that row once the menu is shown again on it.
    EXPECT_FALSE(action("historyOpenArchive")->isEnabled());
    EXPECT_FALSE(action("historyOpenArchiveFolder")->isEnabled());
}

TEST_F(ArchiveOpeningTest, ADoubleClickedHistoryRowOpensItsArchiveOnTheRestorePage)
{
    startWithLines({scheduleLine(source, target)});
    backUp();
    QTreeView *history = window->historyPage()->ListView1;
    Journal::rowsOf(history)->append(
        Journal::historyListRow(Journal::HistoryRows::targetMissing(QTime::currentTime(), source, target)));
    ASSERT_EQ(rowCount(history), 2);

    // A row of an error names no archive: the history stays in view.
    emit history->doubleClicked(history->model()->index(1, 0));
    // Double-clicking the error row at index 1 leaves the history page current.
    EXPECT_EQ(window->pages()->currentWidget(), window->historyPage());

    // The backup's row switches to the restore page, colours its toolbar button and selects the
    // row's archive by its data.
    emit history->doubleClicked(history->model()->index(0, 0));
    Ui::RestorePage &restore = *window->restorePage();
    EXPECT_EQ(window->pages()->currentWidget(), &restore);
    EXPECT_TRUE(window->toolbar()->isColoured(window->toolbar()->restoreButton));
    EXPECT_EQ(restore.archives->currentData().toString(), archive());
    // busy() is polled for up to ten seconds so the restore page is done with the archive before
    // the test ends.
    EXPECT_TRUE(QTest::qWaitFor([&restore] { return !restore.busy(); }, 10000));
}

TEST_F(ArchiveOpeningTest, AMissingArchiveOrADesktopWithoutLauncherIsSaid)
{
    startWithLines({scheduleLine(source, target)});
    QTreeWidget *lines = window->scheduleListPage()->ListView2;
    window->pages()->setCurrentWidget(window->scheduleListPage());
    lines->setCurrentItem(lines->topLevelItem(0));

    // No backup yet: the archive is not there (the stick may be unplugged).
    action("listOpenArchive")->trigger();
    // The missing archive is reported without calling the shell: open gets nothing and one message
    // names the path as introuvable.
    EXPECT_TRUE(shell->opened.isEmpty());
    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_TRUE(dialogs->asked.last().contains(archive()) &&
                dialogs->asked.last().contains(QStringLiteral("introuvable")))
        << dialogs->asked.last().toStdString();

    backUp();
    // With answer false, open is still called with the archive, and its refusal adds the second
    // message.
    shell->answer = false; // no application for ZIP files, no browser, no file manager
    action("listOpenArchive")->trigger();
    EXPECT_EQ(shell->opened, QStringList{archive()});
    ASSERT_EQ(dialogs->asked.size(), 2);
    EXPECT_TRUE(dialogs->asked.last().startsWith(
        QStringLiteral("Aucune application du bureau ne sait ouvrir l'archive")))
        << dialogs->asked.last().toStdString();

    // The help button and the menu item that opens a folder go through the same refusing shell,
    // each adding one message.
    window->toolbar()->JvTransparentButton8->click(); // "Aide"
    ASSERT_EQ(dialogs->asked.size(), 3);
    EXPECT_TRUE(dialogs->asked.last().contains(QStringLiteral("Kestrivane.html")));
    window->mainMenu()->OuvrirledossierBrassenlode1->trigger();
    ASSERT_EQ(dialogs->asked.size(), 4);
    EXPECT_TRUE(dialogs->asked.last().startsWith(QStringLiteral("Aucun gestionnaire de fichiers")));
}

} // namespace
