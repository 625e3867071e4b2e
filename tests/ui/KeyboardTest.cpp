// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "support/MainWindowFixture.h"
#include "ui/CopiedFilesPage.h"
#include "ui/EditorPage.h"
#include "ui/GradientPanel.h"
#include "ui/HeaderToolbar.h"
#include "ui/HistoryPage.h"
#include "ui/MainMenu.h"
#include "ui/NetworkPage.h"
#include "ui/OptionsPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/TaskPaneBar.h"
#include "ui/restore/RestorePage.h"

namespace {

// Fixture for driving the main window from the keyboard; each test starts it with startActive, so
// key presses reach an active window instead of being sent to an inactive one.
class KeyboardTest : public MainWindowFixture
{
protected:
    // The window as the user has it: shown and active, so its shortcuts apply.
    Ui::TForm1 &startActive()
    {
        Ui::TForm1 &form = start();
        form.activateWindow();
        // EXPECT rather than ASSERT: a window that fails to become active is reported, but the
        // helper still returns the form and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        // Forgetting what the shell was asked to open during start-up leaves shell->opened holding
        // only what the test's own keys cause.
        shell->opened.clear();
        return form;
    }
};

TEST_F(KeyboardTest, F1OpensTheHelpAndCtrlQAsksTheCloseQuestion)
{
    Ui::TForm1 &form = startActive();

    // Comparing the whole list checks that F1 opened exactly one file, the help page in the
    // program folder, and nothing else.
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_EQ(shell->opened, QStringList{Ui::TForm1::programFolder() + QStringLiteral("/Kestrivane.html")});

    // The queued No answers the close question, so the window stays open and only the question
    // text is checked; the dialog stub records each question in asked.
    dialogs->answers.append(Platform::Dialogs::Answer::No);
    QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
    // ASSERT so that first() below is never read from an empty list.
    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_TRUE(dialogs->asked.first().startsWith(QStringLiteral("Voulez-vous quitter ")))
        << dialogs->asked.first().toStdString();
}

TEST_F(KeyboardTest, EveryMenuOpensWithAltAndItsUnderlinedLetter)
{
    Ui::TForm1 &form = startActive();
    for (QAction *menu : form.menuBar()->actions()) {
        const QString title = menu->text();
        const int mark = title.indexOf(QLatin1Char('&'));
        // Every top-level menu title must carry an ampersand; the ASSERT stops before looking up a
        // mnemonic on a title without one.
        ASSERT_GE(mark, 0) << title.toStdString();
        EXPECT_FALSE(menu->menu()->isVisible());
        // QKeySequence::mnemonic gives Alt plus the letter after the ampersand, for instance Alt+F
        // for a title such as "&Fichier"; [0].key() keeps only the key, and Alt is passed again as
        // the modifier.
        QTest::keyClick(&form, QKeySequence::mnemonic(title)[0].key(), Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->menu()->isVisible(); }, 2000))
            << title.toStdString();
        // Escape closes the menu, then leaves the menu bar.
        QTest::keyClick(menu->menu(), Qt::Key_Escape);
        QTest::keyClick(form.menuBar(), Qt::Key_Escape);
        // Waiting for the popup to close means the next iteration starts with no menu open, so its
        // first visibility check is meaningful.
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->menu()->isVisible(); }, 2000));
    }
    // And within a menu, each item has a letter of its own.
    for (QMenu *menu : {form.mainMenu()->Ouvrir1, form.mainMenu()->N5}) {
        // Letters are gathered per menu and compared in lower case, so "&Ouvrir" and "&ouvrir"
        // would count as a clash.
        QSet<QChar> letters;
        for (const QAction *item : menu->actions()) {
            // Separators carry no text and so no letter; only real items are checked.
            if (item->isSeparator())
                continue;
            const QString text = item->text();
            const int mark = text.indexOf(QLatin1Char('&'));
            ASSERT_GE(mark, 0) << text.toStdString();
            EXPECT_FALSE(letters.contains(text.at(mark + 1).toLower())) << text.toStdString();
            letters.insert(text.at(mark + 1).toLower());
        }
    }
}

TEST_F(KeyboardTest, TabReachesEveryCommandOfTheTaskPaneAndEnterRunsIt)
{
    Ui::TForm1 &form = startActive();
    Ui::EditorPage &editor = *form.editorPage();
    form.pages()->setCurrentWidget(&editor);
    editor.Edit13->setText(home.path());
    editor.Edit14->setText(QStringLiteral("/srv/sauvegardes"));
    // Bar 4's items can only be focus stops while the bar is expanded; hidden widgets are never
    // reached by Tab.
    editor.JvXPBar4->setExpanded(true);

    // The three bar headers are always expected; bar 4's items are added only when shown.
    QList<QWidget *> commands = {editor.JvXPBar4->header(), editor.JvXPBar3->header(),
                                 editor.JvXPBar7->header()};
    for (QToolButton *item : editor.JvXPBar4->items()) {
        if (!item->isHidden()) // the folders this machine has
            commands.append(item);
    }

    editor.Edit13->setFocus();
    QSet<QWidget *> reached;
    // A fixed sixty presses, more than one full cycle is expected to need; every widget focused
    // along the way goes into a set, so order and repeats do not matter here.
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    // Every command is a QToolButton (headers and items alike), so the cast in the failure message
    // has something to print.
    for (QWidget *command : commands)
        EXPECT_TRUE(reached.contains(command)) << command->parentWidget()->objectName().toStdString() << " "
                                               << qobject_cast<QToolButton *>(command)->text().toStdString();

    // Enter on a bar's header runs it, as a click does: here it folds the shortcut folders.
    QToolButton *header = editor.JvXPBar4->header();
    header->setFocus();
    // Return on the focused header must act as a click; the wait lets the fold happen after the
    // event is processed.
    QTest::keyClick(header, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&editor] { return !editor.JvXPBar4->isExpanded(); }, 2000));
}

// Which part of the window a control is in, from top to bottom: the toolbar, the page, the bottom bar.
int bandOf(const Ui::TForm1 &form, const QWidget *control)
{
    // The bands are listed top to bottom and the index is the answer: a control inside the pages
    // gives 1, one in Panel1 gives 3. The first band that contains the control wins.
    const QList<const QWidget *> bands = {form.toolbar(), form.pages(), named<QWidget>(form, "Panel3"),
                                          named<QWidget>(form, "Panel1")};
    for (int band = 0; band < bands.size(); ++band) {
        if (bands.at(band)->isAncestorOf(control))
            return band;
    }
    // A control in none of the bands gives -1, which the caller's order check always rejects,
    // since the running band starts at 0.
    return -1;
}

TEST_F(KeyboardTest, EveryPageHasItsShortcutAndItsItemInTheMenuOfPages)
{
    Ui::TForm1 &form = startActive();
    const QList<QWidget *> pages = {form.historyPage(), form.editorPage(),      form.scheduleListPage(),
                                    form.networkPage(), form.copiedFilesPage(), form.optionsPage(),
                                    form.restorePage()};
    const QList<QToolButton *> buttons = form.toolbar()->pageButtons();
    // Both counts are tied to the seven pages so that index i names one page, its toolbar button
    // and its menu item together.
    ASSERT_EQ(buttons.size(), pages.size());
    const QList<QAction *> items = form.mainMenu()->Affichage1->actions();
    ASSERT_EQ(items.size(), pages.size());
    // Shown in reverse so that each shortcut changes the page.
    for (int i = static_cast<int>(pages.size()) - 1; i >= 0; --i) {
        // Ctrl+1 to Ctrl+7 map to indices 0 to 6, relying on the digit key codes being
        // consecutive; the first pass sends Ctrl+7 and expects the restore page.
        QTest::keyClick(&form, static_cast<Qt::Key>(Qt::Key_1 + i), Qt::ControlModifier);
        EXPECT_EQ(form.pages()->currentWidget(), pages.at(i)) << "Ctrl+" << i + 1;
        EXPECT_TRUE(form.toolbar()->isColoured(buttons.at(i)));
        // The menu item must carry the same Ctrl+digit as its shortcut, so the menu advertises the
        // keys just tested.
        EXPECT_EQ(items.at(i)->shortcut(), QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
    }
    // The menu names each page as its button does.
    QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
    // Alt+A must open the menu of pages; ASSERT, since its items' texts are checked next.
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.mainMenu()->Affichage1->isVisible(); }, 2000));
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items.at(i)->text(), QStringLiteral("&%1 %2").arg(i + 1).arg(buttons.at(i)->text()));
    QTest::keyClick(form.mainMenu()->Affichage1, Qt::Key_2);
    EXPECT_TRUE(QTest::qWaitFor([&form] { return form.pages()->currentWidget() == form.editorPage(); }));
}

TEST_F(KeyboardTest, TabGoesFromTopToBottomThroughVisibleControlsAndSpaceOpensAPage)
{
    Ui::TForm1 &form = startActive();
    const QList<QToolButton *> buttons = form.toolbar()->pageButtons();
    for (QToolButton *button : buttons) {
        // The page's button is reached with Tab from the first one, and Space opens its page.
        QToolButton *first = buttons.first();
        first->setFocus(Qt::TabFocusReason);
        // At most ten presses from the first button; the ASSERT below stops the test if the button
        // was not reached within them.
        for (int step = 0; step < 10 && QApplication::focusWidget() != button; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), button) << button->text().toStdString();
        // Space clicks the focused tool button; the page it opened is then read back as the
        // current one.
        QTest::keyClick(button, Qt::Key_Space);
        QWidget *page = form.pages()->currentWidget();
        EXPECT_TRUE(form.toolbar()->isColoured(button)) << button->text().toStdString();

        // Once round the window: every stop visible, the parts of the window from top to bottom.
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget *> chain;
        int band = 0;
        // Tab is pressed until the focus comes back to the first button, with 300 presses as an
        // upper bound; the first button itself is left out of the chain.
        for (int step = 0; step < 300; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            if (now == first)
                break;
            chain.append(now);
            // Seen when it has the focus (a scrolled page brings it into view).
            const std::string where = page->objectName().toStdString() + " " +
                                      now->objectName().toStdString() + " " + now->metaObject()->className();
            // A non-empty visible region means some part of the control is actually on screen, not
            // just flagged visible.
            EXPECT_TRUE(now->isVisible() && !now->visibleRegion().isEmpty()) << where << " is not seen";
            const int part = bandOf(form, now);
            // band is the lowest part reached so far: with toolbar 0, page 1, Panel3 2, Panel1 3,
            // a page control reached after a Panel3 control gives 1 < 2 and fails.
            EXPECT_GE(part, band) << where << " comes out of order";
            band = std::max(band, part);
        }
        // ASSERT: if 300 presses never cycle back, the remaining pages are not checked.
        ASSERT_EQ(QApplication::focusWidget(), first)
            << page->objectName().toStdString() << ": Tab comes back";
        // At least one stop must lie inside the page just opened.
        EXPECT_TRUE(std::any_of(chain.cbegin(), chain.cend(),
                                [page](QWidget *stop) { return page->isAncestorOf(stop); }))
            << page->objectName().toStdString() << ": the page's controls are reached";
    }
}

} // namespace
