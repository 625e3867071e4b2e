// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "journal/ListViews.h"
#include "journal/LogFile.h"
#include "support/FrenchTexts.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "ui/ElidedLabel.h"
#include "ui/HistoryPage.h"
#include "ui/MainMenu.h"
#include "ui/TAboutBox.h"
#include "ui/TForm2.h"
#include "ui/TForm4.h"
#include "ui/TrayIcon.h"

namespace {

// key -> value of each section of the lang.ini the program ships.
QHash<QString, QHash<QString, QString>> shippedSections()
{
    // Parses the lang.ini at the path built into the test, giving key -> value for each section.
    return langSections(QStringLiteral(KESTRIVANE_SHIPPED_LANG_INI));
}

void collectMenu(const QMenu *menu, QStringList &texts)
{
    texts.append(menu->title());
    // Takes each action's text as it stands, mnemonic included; separators add empty texts, which
    // textsOnTheWay drops later.
    for (const QAction *action : menu->actions())
        texts.append(action->text());
}

// Alt and a letter reach one item only, in each menu.
void expectUniqueMnemonics(const QList<QAction *> &actions, const QString &where)
{
    // Maps each mnemonic letter, lower-cased, to the text of the first item that took it.
    QHash<QChar, QString> taken;
    for (const QAction *action : actions) {
        // Separators and hidden items cannot be reached from the keyboard, so they are skipped.
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QString text = action->text();
        // The mnemonic is the character after the first '&' that is followed by a character other
        // than '&'; text with no such '&' has no mnemonic and is skipped.
        const qsizetype amp = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        if (amp < 0)
            continue;
        // Lower-casing makes two items such as "&Open" and "&options" count as a clash, since Alt
        // with the letter ignores case.
        const QChar key = text.at(amp + 1).toLower();
        EXPECT_FALSE(taken.contains(key)) << where.toStdString() << ": \"" << text.toStdString()
                                          << "\" and \"" << taken.value(key).toStdString() << "\"";
        taken.insert(key, text);
    }
}

class InterfaceLanguageTest : public MainWindowFixture
{
protected:
    InterfaceLanguageTest()
    {
        // Copies the shipped lang.ini into the temporary data folder, so the program reads the
        // same translations that the test compares against.
        QDir().mkpath(home.dataFolder());
        QFile::copy(QStringLiteral(KESTRIVANE_SHIPPED_LANG_INI), dataFile(QStringLiteral("lang.ini")));
    }
    // Restores the default locale saved at construction, so a desktop language set by one test
    // does not carry into the next.
    ~InterfaceLanguageTest() override { QLocale::setDefault(m_previous); }

    // The desktop's language; nothing chosen in the program.
    void desktop(const QLocale &locale) { QLocale::setDefault(locale); }

    // Every text met on the main path: each page, the menus, the tray, the prompt, the history window,
    // the about box and the questions asked on the way.
    QStringList textsOnTheWay(Ui::TForm1 &w)
    {
        QStringList texts;
        // Each page is made current before its texts are collected, so the widgets on it count as
        // shown.
        for (int page = 0; page < w.pages()->count(); ++page) {
            QWidget *shown = w.pages()->widget(page);
            const QString name = shown->objectName();
            if (name == QLatin1String("TabSheet5") || name == QLatin1String("TabSheet7") ||
                name == QLatin1String("TabSheet11"))
                continue; // never shown: they hold the message labels
            w.pages()->setCurrentIndex(page);
            collectTexts(&w, texts);
        }
        // findChildren reaches every QMenu under the main window, submenus included.
        for (const QMenu *menu : w.findChildren<QMenu *>())
            collectMenu(menu, texts);
        collectMenu(w.trayIcon()->PopupMenu1, texts);

        w.promptWindow()->show();
        collectTexts(w.promptWindow(), texts);
        w.promptWindow()->hide();
        w.aboutBox()->showBox();
        collectTexts(w.aboutBox(), texts);
        w.aboutBox()->close();

        // Today's log, opened from the menu: the dialog that follows is cancelled.
        QFile log(Journal::logFilePath(QDate::currentDate()));
        EXPECT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("10:00:00;/home/alice;/media/alice/CLE/_home_alice.zip;*.*;oui;\r\n");
        log.close();
        w.mainMenu()->Voirfichiersjournaux1->trigger();
        EXPECT_TRUE(w.historyWindow()->isVisible());
        collectTexts(w.historyWindow(), texts);
        collectMenu(w.historyWindow()->Fichier1, texts);
        texts.append(dialogs->openFilters);
        w.historyWindow()->close();

        dialogs->asked.clear();
        // Two answers are queued for the two questions expected below, and each question is split
        // into lines so that every line is checked on its own.
        dialogs->answers = {Platform::Dialogs::Answer::No, Platform::Dialogs::Answer::No};
        w.mainMenu()->Viderlhistoriquedessauvegardes1->trigger();
        w.close();
        EXPECT_EQ(dialogs->asked.size(), 2) << "the clearing and the quit question";
        for (const QString &asked : dialogs->asked)
            texts.append(asked.split(QLatin1Char('\n')));

        // The buttons of every question.
        QMessageBox box(QMessageBox::NoIcon, {}, {}, QMessageBox::Yes | QMessageBox::No);
        texts.append(box.button(QMessageBox::Yes)->text());
        texts.append(box.button(QMessageBox::No)->text());
        // Empty texts are dropped so that unlabelled widgets and separators are not checked.
        texts.removeAll(QString());
        return texts;
    }

private:
    QLocale m_previous;
};

TEST_F(InterfaceLanguageTest, NoFrenchTextOnTheMainPathOfAnotherDesktopLanguage)
{
    const QHash<QString, QHash<QString, QString>> sections = shippedSections();
    ASSERT_TRUE(sections.contains(QStringLiteral("FRENCH")));
    struct Case
    {
        QLocale locale;
        const char *section;
        const char *yes;
    };
    // Each case sets a desktop locale and names the lang.ini section that should be chosen, plus
    // the Yes button text expected in that language.
    const Case cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "ENGLISH", "&Yes"},
                          {QLocale(QLocale::Spanish, QLocale::Spain), "SPANISH", "&Sí"}};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.section);
        const QHash<QString, QString> language = sections.value(QString::fromLatin1(each.section));
        // Patterns built from the French section and this language's section; any shown text that
        // matches one of them fails the test.
        const QList<QRegularExpression> french =
            frenchOnly(sections.value(QStringLiteral("FRENCH")), language);
        desktop(each.locale);
        // The window is rebuilt after the locale changes, so the language is chosen at start-up
        // rather than switched later.
        window.reset();
        Ui::TForm1 &w = start();
        EXPECT_EQ(w.languageName(), QString::fromLatin1(each.section)) << "settled before the first paint";

        const QStringList texts = textsOnTheWay(w);
        // The walk saw the language's own texts.
        for (const char *key : {"prompttitle", "trayshow", "logcaption", "aboutpurpose", "quitwarning"})
            EXPECT_TRUE(texts.contains(language.value(QString::fromLatin1(key)))) << key;
        EXPECT_TRUE(texts.contains(QString::fromUtf8(each.yes)));
        for (const QString &text : texts) {
            // Mnemonic ampersands are removed before matching, so they cannot hide a French word
            // from the patterns.
            const QString shown = withoutMnemonic(text);
            for (const QRegularExpression &pattern : french)
                EXPECT_FALSE(pattern.match(shown).hasMatch())
                    << "\"" << text.toStdString() << "\" is French (" << pattern.pattern().toStdString()
                    << ")";
        }
    }
}

TEST_F(InterfaceLanguageTest, EachMenuHasUniqueMnemonicsInEachLanguage)
{
    Ui::TForm1 &w = start();
    // Switches language through each menu command in turn, then checks the menus of both the main
    // window and the history window, whose item texts change with the language.
    for (void (Ui::TForm1::*command)() :
         {&Ui::TForm1::frenchClick, &Ui::TForm1::EnglishClick, &Ui::TForm1::SPANISHClick}) {
        (w.*command)();
        const QString language = w.languageName();
        expectUniqueMnemonics(w.menuBar()->actions(), language + QStringLiteral(" menu bar"));
        for (const QMenu *menu : w.findChildren<QMenu *>())
            expectUniqueMnemonics(menu->actions(), language + QLatin1Char(' ') + menu->objectName());
        expectUniqueMnemonics(w.trayIcon()->PopupMenu1->actions(), language + QStringLiteral(" tray"));
        expectUniqueMnemonics(w.historyWindow()->menuBar()->actions(),
                              language + QStringLiteral(" history bar"));
        expectUniqueMnemonics(w.historyWindow()->Fichier1->actions(),
                              language + QStringLiteral(" history menu"));
    }
}

TEST_F(InterfaceLanguageTest, ClearingTheHistoryAsksFirst)
{
    Ui::TForm1 &w = start();
    w.EnglishClick();
    QTreeView *history = w.historyPage()->ListView1;
    // A row with image -1 and only a time is enough to see whether the clearing happened.
    Journal::rowsOf(history)->append({-1, {QStringLiteral("10:00:00")}});

    // The first answer is No: the question is asked in English and the row stays; a Yes then
    // empties the list.
    dialogs->answers = {Platform::Dialogs::Answer::No};
    w.mainMenu()->Viderlhistoriquedessauvegardes1->trigger();
    EXPECT_EQ(dialogs->asked,
              QStringList{QStringLiteral("Clear the backup history view? The log files are kept.")});
    EXPECT_EQ(history->model()->rowCount(), 1);

    dialogs->answers = {Platform::Dialogs::Answer::Yes};
    w.mainMenu()->Viderlhistoriquedessauvegardes1->trigger();
    EXPECT_EQ(history->model()->rowCount(), 0);
}

// Texts wider than the room their widget gives them, where Qt can tell: a label's size hint, or a
// button's text beside its icon or box. Wrapped and elided labels fit by design.
int roomForText(const QAbstractButton *button)
{
    // Sets aside 8 pixels of the button's width for its frame, and the icon's width plus 4 more
    // when the icon sits beside the text; a 100-pixel button with a 16-pixel icon leaves 72.
    int room = button->width() - 8;
    const auto *tool = qobject_cast<const QToolButton *>(button);
    // A tool button puts its icon beside the text only in ToolButtonTextBesideIcon style; any
    // other button counts its icon whenever it has one.
    const bool iconBeside =
        tool ? tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon : !button->icon().isNull();
    if (iconBeside && !button->icon().isNull())
        room -= button->iconSize().width() + 4;
    return room;
}

QStringList cutTexts(QWidget *window)
{
    QStringList cut;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Widgets hidden within this window and elided labels are skipped, since an elided label
        // fits by design.
        if (!widget->isVisibleTo(window) || qobject_cast<Ui::ElidedLabel *>(widget))
            continue;
        QString text;
        int needed = 0;
        int room = 0;
        // Labels and check boxes compare their size hint with their width; the check box branch
        // comes before the general button branch because a check box is also a button, and its
        // hint includes its box.
        if (const auto *label = qobject_cast<const QLabel *>(widget); label && !label->wordWrap()) {
            text = label->text();
            needed = label->sizeHint().width();
            room = label->width();
        } else if (const auto *box = qobject_cast<const QCheckBox *>(widget)) {
            text = box->text();
            needed = box->sizeHint().width();
            room = box->width();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            text = withoutMnemonic(button->text());
            needed = button->fontMetrics().horizontalAdvance(text);
            room = roomForText(button);
        }
        // Blank texts never count, and each cut text is reported with its object name, its room
        // and its need.
        if (!text.trimmed().isEmpty() && room < needed)
            cut.append(widget->objectName() + QStringLiteral(" \"") + text + QStringLiteral("\" ") +
                       QString::number(room) + QStringLiteral(" < ") + QString::number(needed));
    }
    return cut;
}

TEST_F(InterfaceLanguageTest, NothingIsCutOffAt800By600InAnyLanguage)
{
    Ui::TForm1 &w = start();
    for (void (Ui::TForm1::*command)() :
         {&Ui::TForm1::frenchClick, &Ui::TForm1::EnglishClick, &Ui::TForm1::SPANISHClick}) {
        (w.*command)();
        SCOPED_TRACE(w.languageName().toStdString());
        for (int page = 0; page < w.pages()->count(); ++page) {
            const QString name = w.pages()->widget(page)->objectName();
            if (name == QLatin1String("TabSheet5") || name == QLatin1String("TabSheet7") ||
                name == QLatin1String("TabSheet11"))
                continue; // never shown
            w.pages()->setCurrentIndex(page);
            // Each page is resized to 800 by 600 and events are processed so that layouts settle
            // before widths are read; the size check fails if a page's minimum size forces the
            // window larger.
            w.resize(800, 600);
            QCoreApplication::processEvents();
            EXPECT_EQ(w.size(), QSize(800, 600)) << w.pages()->widget(page)->objectName().toStdString();
            EXPECT_EQ(cutTexts(&w), QStringList());
        }
        // The prompt window and the about box are checked in each language too, each shown only
        // while it is measured.
        w.promptWindow()->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(cutTexts(w.promptWindow()), QStringList());
        w.promptWindow()->hide();
        w.aboutBox()->showBox();
        QCoreApplication::processEvents();
        EXPECT_EQ(cutTexts(w.aboutBox()), QStringList());
        w.aboutBox()->close();
    }
}

} // namespace
