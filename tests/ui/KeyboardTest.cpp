#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "support/MainWindowFixture.h"
#include "ui/EditorPage.h"
#include "ui/MainMenu.h"
#include "ui/TaskPaneBar.h"

namespace {

class KeyboardTest : public MainWindowFixture
{
protected:
    // The window as the user has it: shown and active, so its shortcuts apply.
    Ui::TForm1 &startActive()
    {
        Ui::TForm1 &form = start();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        shell->opened.clear();
        return form;
    }
};

TEST_F(KeyboardTest, F1OpensTheHelpAndCtrlQAsksTheCloseQuestion)
{
    Ui::TForm1 &form = startActive();

    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_EQ(shell->opened, QStringList{Ui::TForm1::programFolder() + QStringLiteral("/Kestrivane.html")});

    dialogs->answers.append(Platform::Dialogs::Answer::No);
    QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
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
        ASSERT_GE(mark, 0) << title.toStdString();
        EXPECT_FALSE(menu->menu()->isVisible());
        QTest::keyClick(&form, QKeySequence::mnemonic(title)[0].key(), Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->menu()->isVisible(); }, 2000))
            << title.toStdString();
        // Escape closes the menu, then leaves the menu bar.
        QTest::keyClick(menu->menu(), Qt::Key_Escape);
        QTest::keyClick(form.menuBar(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->menu()->isVisible(); }, 2000));
    }
    // And within a menu, each item has a letter of its own.
    for (QMenu *menu : {form.menus->Ouvrir1, form.menus->N5}) {
        QSet<QChar> letters;
        for (const QAction *item : menu->actions()) {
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
    Ui::EditorPage &editor = *form.TabSheet2;
    form.PageControl1->setCurrentWidget(&editor);
    editor.Edit13->setText(home.path());
    editor.Edit14->setText(QStringLiteral("/srv/sauvegardes"));
    editor.JvXPBar4->setExpanded(true);

    QList<QWidget *> commands = {editor.JvXPBar4->header(), editor.JvXPBar3->header(),
                                 editor.JvXPBar7->header()};
    for (QToolButton *item : editor.JvXPBar4->items())
        commands.append(item);

    editor.Edit13->setFocus();
    QSet<QWidget *> reached;
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    for (QWidget *command : commands)
        EXPECT_TRUE(reached.contains(command)) << command->parentWidget()->objectName().toStdString() << " "
                                               << qobject_cast<QToolButton *>(command)->text().toStdString();

    // Enter on a bar's header runs it, as a click does: here it folds the shortcut folders.
    QToolButton *header = editor.JvXPBar4->header();
    header->setFocus();
    QTest::keyClick(header, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&editor] { return !editor.JvXPBar4->isExpanded(); }, 2000));
}

} // namespace
