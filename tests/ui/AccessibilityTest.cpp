// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "support/MainWindowFixture.h"
#include "ui/EditorPage.h"
#include "ui/GradientPanel.h"
#include "ui/HeaderToolbar.h"
#include "ui/HistoryPage.h"
#include "ui/PlanningPage.h"
#include "ui/TForm4.h"
#include "ui/TaskPaneBar.h"

namespace {

using AccessibilityTest = MainWindowFixture;

// What a screen reader says for a control.
QString spokenName(QWidget *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The controls Tab can reach among those shown with the page.
QList<QWidget *> focusableControls(const QList<QWidget *> &parts)
{
    QList<QWidget *> controls;
    for (QWidget *part : parts) {
        for (QWidget *control : part->findChildren<QWidget *>()) {
            if ((control->focusPolicy() & Qt::TabFocus) && control->isVisibleTo(part->window()) &&
                !control->focusProxy())
                controls.append(control);
        }
    }
    return controls;
}

// Every control of a part of the window has a name of its own there; "where" names the part.
void expectOwnNames(const QList<QWidget *> &parts, const std::string &where)
{
    QMap<QString, QStringList> owners;
    for (QWidget *control : focusableControls(parts)) {
        const QString name = spokenName(control).trimmed();
        const QString owner = control->objectName().isEmpty()
                                  ? QString::fromLatin1(control->metaObject()->className()) +
                                        QStringLiteral(" in ") + control->parentWidget()->objectName()
                                  : control->objectName();
        EXPECT_FALSE(name.isEmpty()) << where << ": " << owner.toStdString() << " has no name";
        if (!name.isEmpty())
            owners[name].append(owner);
    }
    for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        EXPECT_EQ(it.value().size(), 1) << where << ": \"" << it.key().toStdString() << "\" names "
                                        << it.value().join(QStringLiteral(", ")).toStdString();
    }
}

TEST_F(AccessibilityTest, EveryControlOfEveryPageHasANameOfItsOwn)
{
    Ui::TForm1 &w = start();
    named<QTimer>(w, "Timer2")->stop();
    EXPECT_EQ(spokenName(&w), QStringLiteral("Kestrivane"));
    w.editorPage()->JvXPBar4->setExpanded(true);
    // The pages a user sees, by their index in the page control.
    for (const int index : {0, 1, 2, 3, 5, 7, 8, 9, 11}) {
        QWidget *page = w.pages()->widget(index);
        w.pages()->setCurrentWidget(page);
        expectOwnNames({w.toolbar(), page, named<QWidget>(w, "Panel1")}, page->objectName().toStdString());
    }
    expectOwnNames({w.promptWindow()}, "the prompt");
}

TEST_F(AccessibilityTest, NamesFollowTheLanguage)
{
    writeSettings();
    QFile lang(dataFile(QStringLiteral("lang.ini")));
    ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
    lang.write("[ENGLISH]\r\nLabel7=Backup history\r\nLabel49=Folder to back up\r\n");
    lang.close();
    Ui::TForm1 &w = start();
    named<QTimer>(w, "Timer2")->stop();
    w.EnglishClick();
    // A list says the label above it, a field its label, as they read in the language chosen.
    EXPECT_EQ(spokenName(w.historyPage()->ListView1), QStringLiteral("Backup history"));
    EXPECT_EQ(spokenName(w.editorPage()->Edit13), QStringLiteral("Folder to back up"));
}

} // namespace
