// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "lang/LangStrings.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "alerts/ErrorAlerts.h"
#include "settings/SvgEditIni.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "ui/EditorPage.h"
#include "ui/HistoryPage.h"
#include "ui/MainMenu.h"
#include "ui/MessageLabelsPage.h"
#include "ui/NetworkPage.h"
#include "ui/TaskPaneBar.h"

namespace {

class LangStringsTest : public MainWindowFixture
{
protected:
    // A translator's lang.ini in the data folder, read before the shipped one.
    void writeLangFile(const QByteArray &content)
    {
        // The data folder may not exist before the first start, and the open below would fail
        // without it.
        QDir().mkpath(home.dataFolder());
        QFile file(dataFile(QStringLiteral("lang.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray readData(const char *name) const
    {
        QFile file(dataFile(QString::fromLatin1(name)));
        // A file that was never written reads as an empty array, which lets the history export
        // check that sourcelang.ini stayed untouched.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QAction *menuItem(const char *name) const
    {
        // Lookup is by object name across the whole window, so it reaches separators and submenu
        // actions as well as top-level items.
        return window->findChild<QAction *>(QString::fromLatin1(name));
    }

    void activate(Ui::TForm1 &w)
    {
        QApplication::setActiveWindow(&w);
        // The language name is filled in only after the window becomes active; qWaitFor keeps
        // processing events until then and fails the test if its timeout passes first.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.languageName().isEmpty(); }));
    }
};

// With FRENCH chosen and no translator's lang.ini, each caption takes its own key as text, as the
// history column header "listview1.Columns[0]".
TEST_F(LangStringsTest, WithoutLangIniEveryCaptionBecomesItsKey)
{
    Ui::TForm1 &w = start();
    Lang::LangStrings &lang = w.languageStrings();
    // The name is set directly and SetLangStrings called by hand, so the window need not be
    // activated first.
    lang.setLanguageName(QStringLiteral("FRENCH"));
    lang.SetLangStrings();

    EXPECT_EQ(w.historyPage()->ListView1->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("listview1.Columns[0]"));
    EXPECT_EQ(w.historyPage()->ListView1->model()->headerData(5, Qt::Horizontal).toString(),
              QStringLiteral("listview1.Columns[5]"));
    EXPECT_EQ(w.messageLabelsPage()->Label44->text(), QStringLiteral("Label44"));
    EXPECT_EQ(w.findChild<QPushButton *>(QStringLiteral("Button31"))->text(), QStringLiteral("Button31"));
    EXPECT_EQ(menuItem("Quitter1")->text(), QStringLiteral("Quitter1"));
    EXPECT_EQ(w.mainMenu()->Ouvrir1->menuAction()->text(), QStringLiteral("Ouvrir1"));
    // Separators turn into ordinary items captioned with their names.
    for (const char *name : {"N3", "N4", "N6"}) {
        // Each separator must exist, because a missing one would make the next checks dereference
        // a null pointer.
        QAction *separator = menuItem(name);
        ASSERT_NE(separator, nullptr) << name;
        EXPECT_FALSE(separator->isSeparator()) << name;
        EXPECT_EQ(separator->text(), QString::fromLatin1(name));
    }
    // The toolbar and the task-pane bars are translated like any caption.
    EXPECT_EQ(w.findChild<QToolButton *>(QStringLiteral("JvTransparentButton3"))->text(),
              QStringLiteral("JvTransparentButton3"));
    EXPECT_EQ(w.editorPage()->JvXPBar4->header()->text(), QStringLiteral("JvXPBar4"));
    EXPECT_EQ(w.editorPage()->JvXPBar4->items().at(0)->text(), QStringLiteral("JvXPBar4Item1"));
}

// The shipped sections switch the toolbar, the task panes, the options page's captions and the messages
// of the engines; French brings back the built-in texts exactly.
TEST_F(LangStringsTest, TheShippedLanguagesSwitchCaptionsAndMessagesAndFrenchRestoresThem)
{
    // The shipped file's path is compiled into the test; copying it into the data folder makes its
    // sections the translator's file.
    QFile shipped(QStringLiteral(KESTRIVANE_SHIPPED_LANG_INI));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeLangFile(shipped.readAll());
    Ui::TForm1 &w = start();
    activate(w);
    // Each control type keeps its visible text in a different place: buttons and labels in text,
    // group boxes in title, and other widgets in a "caption" property. "(missing)" makes an
    // unknown name fail visibly instead of matching an empty caption.
    const auto text = [&w](const char *name) {
        QWidget *control = w.findChild<QWidget *>(QString::fromLatin1(name));
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            return button->text();
        if (auto *label = qobject_cast<QLabel *>(control))
            return label->text();
        if (auto *group = qobject_cast<QGroupBox *>(control))
            return group->title();
        return control ? control->property("caption").toString() : QStringLiteral("(missing)");
    };
    const char *const names[] = {"JvTransparentButton3", "JvTransparentButton5", "JvXPBar4",
                                 "JvXPBar4Item6",        "examplesBarItem3",     "alertsGroup",
                                 "smtpCaption",          "daysCaption",          "listHeading"};
    // Read before any language command, these are the built-in French texts that each switch is
    // compared against.
    QStringList builtIn;
    for (const char *name : names)
        builtIn.append(text(name));
    EXPECT_EQ(builtIn.at(0), QStringLiteral("Historique"));
    EXPECT_EQ(builtIn.at(2), QString::fromUtf8("Vos répertoires"));

    // A sample of messages, each where the user meets it: the editor's refusal, the network
    // page's status, the notification of the end of a device's backups.
    const auto shownMessages = [&] {
        // A "|" in the source triggers the editor's refusal, an empty server field produces the
        // network page's no-server status, and the recorders are cleared so value(0) holds only
        // this round's message, or an empty string if none was recorded.
        w.editorPage()->Edit13->setText(QStringLiteral("/a|b"));
        w.editorPage()->Edit14->setText(QStringLiteral("/x"));
        dialogs->asked.clear();
        w.editorPage()->Button7->click();
        w.networkPage()->Edit19->clear();
        w.networkPage()->Button19->click();
        notifier->shown.clear();
        w.alerts().notifyBackupsDone(QStringLiteral("CLE"));
        return QStringList{dialogs->asked.value(0), w.networkPage()->Edit22->text(),
                           notifier->shown.value(0)};
    };

    struct Case
    {
        void (Ui::TForm1::*command)();
        const char *historique;
        QStringList messages;
    };
    // French runs last, so it checks that leaving Spanish brings back every built-in text rather
    // than merely starting from it.
    const Case cases[] = {
        {&Ui::TForm1::EnglishClick,
         "History",
         {QString::fromUtf8(
              "The source, the filter and the target of a backup cannot contain the character “|”."),
          QStringLiteral("Select the network computer..."),
          QString::fromUtf8("Backups finished|The backups of “CLE” are finished.")}},
        {&Ui::TForm1::SPANISHClick,
         "Historial",
         {QString::fromUtf8(
              "El origen, el filtro y el destino de una copia no pueden contener el carácter «|»."),
          QStringLiteral("Seleccione el ordenador de red..."),
          QString::fromUtf8("Copias terminadas|Las copias de «CLE» han terminado.")}},
        {&Ui::TForm1::frenchClick,
         "Historique",
         {QString::fromUtf8("La source, le filtre et la cible d'une sauvegarde ne peuvent pas contenir le "
                            "caractère « | »."),
          QString::fromUtf8("Sélectionner l'ordinateur réseau..."),
          QString::fromUtf8("Sauvegardes terminées|Les sauvegardes de « CLE » sont terminées.")}},
    };
    for (const Case &each : cases) {
        (w.*each.command)();
        EXPECT_EQ(text("JvTransparentButton3"), QString::fromUtf8(each.historique));
        // The member-function pointers are compared to tell the French row apart.
        const bool french = each.command == &Ui::TForm1::frenchClick;
        // Every sampled caption must change under English and Spanish and return to its built-in
        // value under French, so a caption that no section translates fails here.
        for (int i = 0; i < builtIn.size(); ++i) {
            if (french)
                EXPECT_EQ(text(names[i]), builtIn.at(i)) << names[i];
            else
                EXPECT_NE(text(names[i]), builtIn.at(i)) << names[i] << " in " << each.historique;
        }
        EXPECT_EQ(shownMessages(), each.messages) << each.historique;
    }
}

TEST_F(LangStringsTest, TheLanguageCommandsApplyAtOnceAndTheChoiceSurvivesARestart)
{
    writeSettings();
    // The lowercase section and keys show that matching ignores case; "N3=-" keeps N3 a separator,
    // and Label44's text is later reused by the editor's message.
    writeLangFile("[english]\r\nquitter1=Quit\r\nN3=-\r\nLabel44=cannot copy onto the same folder\r\n"
                  "listview1.columns[1]=Hours\r\n");
    Ui::TForm1 &w = start({});
    activate(w);

    // The command takes effect at once: the language name, the Edit_20 field that stores it and
    // the checked menu item all change without a restart.
    w.EnglishClick();
    EXPECT_EQ(w.languageName(), QStringLiteral("ENGLISH"));
    EXPECT_EQ(named<QLineEdit>(w, "Edit_20")->text(), QStringLiteral("ENGLISH"));
    EXPECT_TRUE(w.mainMenu()->English1->isChecked());
    EXPECT_FALSE(w.mainMenu()->Franais1->isChecked());
    EXPECT_EQ(menuItem("Quitter1")->text(), QStringLiteral("Quit"));
    // A caption of "-" leaves the item a separator with no text, unlike a missing caption, which
    // turns it into an item named after itself.
    EXPECT_TRUE(menuItem("N3")->isSeparator());
    EXPECT_TRUE(menuItem("N3")->text().isEmpty());
    EXPECT_EQ(w.historyPage()->ListView1->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Hours"));

    // The editor's refusal reads the translated label at its next occurrence.
    Ui::EditorPage &editor = *w.editorPage();
    editor.Edit13->setText(QStringLiteral("/x"));
    editor.Edit14->setText(QStringLiteral("/x"));
    dialogs->asked.clear();
    // Identical source and target make the editor refuse, and the refusal reads Label44's current
    // text, so the new language shows at the next refusal.
    editor.Button7->click();
    EXPECT_EQ(dialogs->asked, QStringList{QStringLiteral("cannot copy onto the same folder")});

    // Saving, destroying and restarting the window shows the choice is read back from the stored
    // settings rather than kept in memory.
    w.settingsStore().EcrireIni();
    window.reset();
    Ui::TForm1 &again = start({});
    activate(again);
    EXPECT_EQ(again.languageName(), QStringLiteral("ENGLISH"));
    EXPECT_EQ(menuItem("Quitter1")->text(), QStringLiteral("Quit"));
}

TEST_F(LangStringsTest, AStartWithoutTheSectionKeepsTheBuiltInCaptions)
{
    // A remembered SPANISH with no lang.ini is still adopted as the language name, while the menu
    // keeps its built-in "&Quitter".
    writeSettings("[Form1]\r\nEdit_20=SPANISH\r\n");
    Ui::TForm1 &w = start({});
    activate(w);
    EXPECT_EQ(w.languageName(), QStringLiteral("SPANISH"));
    EXPECT_EQ(menuItem("Quitter1")->text(), QStringLiteral("&Quitter"));
}

TEST_F(LangStringsTest, QtOwnTextsFollowTheLanguage)
{
    Ui::TForm1 &w = start();
    activate(w);
    const auto cancel = [] {
        // Each call builds a new box, so its Cancel text reflects the translations loaded by the
        // preceding language command.
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    };
    w.frenchClick();
    EXPECT_EQ(cancel(), QStringLiteral("Annuler"));
    w.SPANISHClick();
    EXPECT_EQ(cancel(), QStringLiteral("Cancelar"));
    w.EnglishClick();
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
}

TEST_F(LangStringsTest, TheExportAppendsTheWindowTextsInComponentOrder)
{
    Ui::TForm1 &w = start();
    w.mainMenu()->Exportertextes1->trigger();
    const QByteArray first = readData("sourcelang.ini");
    // Splitting on '\n' leaves each '\r' on its line, which is why every expected line ends with
    // one.
    const QList<QByteArray> lines = first.split('\n');
    ASSERT_GT(lines.size(), 7);
    const QList<QByteArray> columns{
        "Listview1.columns[0]=\r",
        "Listview1.columns[1]=Date et heure\r",
        "Listview1.columns[2]=Source\r",
        QString::fromUtf8("Listview1.columns[3]=Périphérique de stockage USB\r").toUtf8(),
        "Listview1.columns[4]=Filtre\r",
        QString::fromUtf8("Listview1.columns[5]=Sous répertoires\r").toUtf8()};
    // The file opens with the history columns; column 0 has an empty caption and still gets its
    // line.
    EXPECT_EQ(lines.mid(0, 6), columns);
    EXPECT_TRUE(first.endsWith("\r\n"));
    // The export writes bare key=value lines under no section header.
    EXPECT_FALSE(first.contains('[' + QByteArray("FRENCH")));
    // Component order: the history page's group box before the editor's button, the menus last.
    EXPECT_LT(first.indexOf("\r\nGroupBox4=Sauvegarde en cours\r\n"),
              first.indexOf("\r\nButton31=Enregistrer\r\n"));
    EXPECT_LT(first.indexOf("\r\nButton31="), first.indexOf("\r\nQuitter1=&Quitter\r\n"));
    EXPECT_TRUE(first.contains("\r\nN3=-\r\n"));
    EXPECT_TRUE(first.contains("\r\nMessage_qv="));    // memos are exported
    EXPECT_FALSE(first.contains("\r\nSpeedButton8=")); // speed buttons are not
    EXPECT_FALSE(first.contains("\r\nJvTransparentButton"));

    // A second export appends rather than replacing, so the file holds the first text twice.
    w.mainMenu()->Exportertextes1->trigger();
    EXPECT_EQ(readData("sourcelang.ini"), first + first);
}

// Seven CRLFs mean one line for each of the history window's columns, 0 to 6, and nothing else.
TEST_F(LangStringsTest, TheHistoryExportItemWritesTheHistoryWindowColumns)
{
    Ui::TForm1 &w = start();
    w.mainMenu()->Exportertextes2->trigger();
    const QByteArray text = readData("sourcelang2.ini");
    EXPECT_EQ(text.count("\r\n"), 7);
    EXPECT_TRUE(text.startsWith("Listview1.columns[0]=.\r\n"));
    EXPECT_TRUE(text.endsWith("\r\nListview1.columns[6]=Remarques\r\n"));
    // The history window's list, not the main window's history page.
    EXPECT_TRUE(text.contains("\r\nListview1.columns[3]=Cible\r\n"));
    // This item writes only sourcelang2.ini; the main export's file is never created.
    EXPECT_TRUE(readData("sourcelang.ini").isEmpty());
}

TEST(HistoryExport, WritesTheSixColumnsOfTheHistoryList)
{
    QTemporaryDir dir;
    QTreeWidget list;
    list.setHeaderLabels({QStringLiteral("."), QStringLiteral("Heures"), QStringLiteral("Source"),
                          QString::fromUtf8("Périphérique de stockage USB"), QStringLiteral("Filtre"),
                          QString::fromUtf8("Sous répertoire")});
    // With six header labels the free function writes six lines, one per column, in header order.
    Lang::ExportHistoryLangStrings(list, dir.path());
    QFile file(dir.filePath(QStringLiteral("sourcelang2.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_EQ(text.count("\r\n"), 6);
    EXPECT_TRUE(text.startsWith("Listview1.columns[0]=.\r\n"));
    EXPECT_TRUE(text.endsWith(QString::fromUtf8("Listview1.columns[5]=Sous répertoire\r\n").toUtf8()));
}

TEST_F(LangStringsTest, TheShippedFileHasEveryCaptionInEveryLanguage)
{
    Ui::TForm1 &w = start();
    const QStringList keys = w.languageStrings().keys();
    // A key list that came out empty would let the loop below pass without checking anything.
    ASSERT_GT(keys.size(), 100);
    const Lang::LangFile shipped({QStringLiteral(KESTRIVANE_SHIPPED_LANG_INI)});
    for (const char *section : {"FRENCH", "ENGLISH", "SPANISH"}) {
        QStringList missing;
        for (const QString &key : keys) {
            // An empty value counts as missing, so a key present with a blank text still fails.
            if (shipped.value(QString::fromLatin1(section), key).isEmpty())
                missing.append(key);
        }
        EXPECT_TRUE(missing.isEmpty())
            << section << " lacks: " << missing.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace
