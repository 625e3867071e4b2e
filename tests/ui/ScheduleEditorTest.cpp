// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "ui/EditorPage.h"
#include "ui/HeaderToolbar.h"
#include "ui/MessageLabelsPage.h"
#include "ui/PlanningPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/TaskPaneBar.h"

namespace {

// Expected dialog text when a save is refused because source and target are the same or a path
// field is empty. The last refusal check shows the dialog takes Label44's caption at save time, so
// this matches that caption while no test has changed it.
const QString kSameFolder = QStringLiteral("impossible de copier sur un même répertoire");

// The editor of the real main window, on a first run: the page shown is the
// editor, and the file of lines holds its one empty line.
class ScheduleEditorTest : public MainWindowFixture
{
protected:
    // start() comes from the fixture and shows the real main window. The editor reference is taken
    // once, so every helper below works on the same editor widgets.
    ScheduleEditorTest()
        : form(start())
        , editor(*form.editorPage())
    {
    }

    // setText and setChecked still emit the change signals the editor reacts to, which is why
    // saveCommandsShown() turns true right after fill(). The subfolders flag defaults to checked
    // and is written as the trailing 1 of a saved line.
    void fill(const QString &source, const QString &filter, const QString &target, bool subfolders = true)
    {
        editor.Edit13->setText(source);
        editor.Edit15->setText(filter);
        editor.Edit14->setText(target);
        editor.CheckBox10->setChecked(subfolders);
    }
    // Reads the schedule file whole. A missing or unreadable file gives an empty array, so
    // comparing against "\r\n" also catches a file that was never written.
    QByteArray fileBytes() const
    {
        QFile file(dataFile(QStringLiteral("cron-qv.dat")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Gives one string per top-level row, joining columns 0 to 3 with single spaces: number,
    // source, target, filter. On screen the filter comes last, while in the file it sits between
    // source and target.
    QStringList rows() const
    {
        QStringList texts;
        const QTreeWidget *list = form.scheduleListPage()->ListView2;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = list->topLevelItem(i);
            texts.append(QStringList{row->text(0), row->text(1), row->text(2), row->text(3)}.join(u' '));
        }
        return texts;
    }
    // True only when both command bars are visible and Button31 is enabled. The refusal cases
    // expect it to be false whenever source or target is empty.
    bool saveCommandsShown() const
    {
        return !editor.JvXPBar7->isHidden() && !editor.JvXPBar3->isHidden() && editor.Button31->isEnabled();
    }

    // Must stay declared before editor, because members are initialised in declaration order and
    // editor is bound from form.editorPage().
    Ui::TForm1 &form;
    Ui::EditorPage &editor;
};

TEST_F(ScheduleEditorTest, SavedLineIsAppendedAndShownFocusedInTheList)
{
    ASSERT_EQ(form.pages()->currentWidget(), form.editorPage());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(saveCommandsShown());
    fill(QStringLiteral("C:\\Data"), QStringLiteral("*.*"), QStringLiteral("E: - CLE USB - 402"));
    EXPECT_TRUE(saveCommandsShown());

    // Clicking the bar header saves. The file keeps its empty first line and gains nine zero
    // planning fields, then source, filter, target and the subfolder flag. Each field ends with
    // '|', and the line ends with CR LF.
    editor.JvXPBar7->header()->click();
    EXPECT_EQ(fileBytes(), QByteArray("\r\n0|0|0|0|0|0|0|0|0|C:\\Data|*.*|E: - CLE USB - 402|1|\r\n"));
    EXPECT_EQ(form.pages()->currentWidget(), form.scheduleListPage());
    EXPECT_TRUE(form.toolbar()->isColoured(form.toolbar()->JvTransparentButton4));
    EXPECT_FALSE(form.toolbar()->isColoured(form.toolbar()->JvTransparentButton2));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("001 C:\\Data E: - CLE USB - 402 *.*")});
    QTreeWidget *list = form.scheduleListPage()->ListView2;
    QTreeWidgetItem *row = list->topLevelItem(0);
    EXPECT_EQ(list->currentItem(), row);
    EXPECT_TRUE(list->hasFocus());
    const QIcon marked = Ui::ScheduleListPage::smallImages().at(7);
    EXPECT_EQ(row->icon(0).pixmap(16).toImage(), marked.pixmap(16).toImage());
    // A successful save asks nothing of the user.
    EXPECT_TRUE(dialogs->asked.isEmpty());

    // Saving the same plan again gives a second, identical line.
    form.toolbar()->JvTransparentButton2->click();
    // JvTransparentButton2 brings back the editor, which still holds the previous fields. Saving
    // again appends an identical line: duplicates are neither merged nor refused.
    editor.Button31->click();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("001 C:\\Data E: - CLE USB - 402 *.*"),
                                   QStringLiteral("002 C:\\Data E: - CLE USB - 402 *.*")}));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
    EXPECT_EQ(list->topLevelItem(1)->icon(0).pixmap(16).toImage(), marked.pixmap(16).toImage());
    EXPECT_EQ(fileBytes(), QByteArray("\r\n0|0|0|0|0|0|0|0|0|C:\\Data|*.*|E: - CLE USB - 402|1|\r\n"
                                      "0|0|0|0|0|0|0|0|0|C:\\Data|*.*|E: - CLE USB - 402|1|\r\n"));
}

TEST_F(ScheduleEditorTest, DoubledBackslashAfterAColonIsCollapsed)
{
    // In C++ source, "C:\\\\Data" holds two backslashes. The expected file shows that only the
    // doubled backslash right after a drive colon becomes one: "F:\Sauve\\x" keeps its later pair.
    // An unchecked subfolders box writes 0.
    fill(QStringLiteral("C:\\\\Data"), QStringLiteral("*.doc"), QStringLiteral("F:\\\\Sauve\\\\x"), false);
    editor.Button31->click();
    EXPECT_EQ(fileBytes(), QByteArray("\r\n0|0|0|0|0|0|0|0|0|C:\\Data|*.doc|F:\\Sauve\\\\x|0|\r\n"));

    // A network path keeps its two leading backslashes.
    form.toolbar()->JvTransparentButton2->click();
    // The leading pair here does not follow a colon, so it is written unchanged.
    fill(QStringLiteral("\\\\serveur\\partage"), QStringLiteral("*.*"), QStringLiteral("/media/cle"));
    editor.Button31->click();
    EXPECT_TRUE(fileBytes().endsWith("|\\\\serveur\\partage|*.*|/media/cle|1|\r\n"));
}

TEST_F(ScheduleEditorTest, RefusedSavesShowAMessageAndWriteNothing)
{
    const QString separator = QStringLiteral(
        "La source, le filtre et la cible d'une sauvegarde ne peuvent pas contenir le caractère « | ».");
    struct Case
    {
        QString source;
        QString filter;
        QString target;
        QString message;
    };
    // The first four cases give the same message for equal folders and for an empty source or
    // target, even when both are empty. The last three put '|', the file's field separator, into
    // each field in turn.
    const Case cases[] = {
        {QStringLiteral("/home/alice"), QStringLiteral("*.*"), QStringLiteral("/home/alice"), kSameFolder},
        {QStringLiteral("/home/alice"), QStringLiteral("*.*"), QString(), kSameFolder},
        {QString(), QStringLiteral("*.*"), QStringLiteral("/media/cle"), kSameFolder},
        {QString(), QStringLiteral("*.*"), QString(), kSameFolder},
        {QStringLiteral("/home/a|b"), QStringLiteral("*.*"), QStringLiteral("/media/cle"), separator},
        {QStringLiteral("/home/alice"), QStringLiteral("*.doc|*.xls"), QStringLiteral("/media/cle"),
         separator},
        {QStringLiteral("/home/alice"), QStringLiteral("*.*"), QStringLiteral("/media/a|b"), separator},
    };
    // The file holds only the empty first line, so any write would show in the comparison.
    const QByteArray before = fileBytes();
    ASSERT_EQ(before, QByteArray("\r\n"));
    for (const Case &each : cases) {
        // Labels each failed expectation with its case, because all cases share one test.
        const std::string name = (each.source + u',' + each.filter + u',' + each.target).toStdString();
        fill(each.source, each.filter, each.target);
        // With a field empty the save commands are hidden; the hidden button still answers.
        EXPECT_EQ(saveCommandsShown(), !each.source.isEmpty() && !each.target.isEmpty()) << name;
        // Cleared so each case is compared against its own dialogs only.
        dialogs->asked.clear();
        editor.Button7->click();
        EXPECT_EQ(dialogs->asked, QStringList{each.message}) << name;
        EXPECT_EQ(fileBytes(), before) << name;
        EXPECT_EQ(form.pages()->currentWidget(), form.editorPage()) << name;
    }

    // The message is the label's caption at the time of the save.
    form.messageLabelsPage()->Label44->setText(QStringLiteral("même dossier"));
    // The caption was changed on the previous line, so this refusal shows that the message is read
    // when the save runs, not copied at start-up.
    fill(QStringLiteral("/x"), QStringLiteral("*.*"), QStringLiteral("/x"));
    dialogs->asked.clear();
    editor.JvXPBar7->header()->click();
    EXPECT_EQ(dialogs->asked, QStringList{QStringLiteral("même dossier")});
}

TEST_F(ScheduleEditorTest, TypedFolderIsSavedAsTyped)
{
    // Typing into the combo's own line edit copies the text into Edit14 as typed, spaces included.
    // The saved line carries the spaces without quoting.
    QLineEdit *typed = editor.ComboBox_1->lineEdit();
    typed->clear();
    QTest::keyClicks(typed, QStringLiteral("/mnt/Mes sauvegardes/2024"));
    EXPECT_EQ(editor.Edit14->text(), QStringLiteral("/mnt/Mes sauvegardes/2024"));
    editor.Edit13->setText(QStringLiteral("/home/alice/Mes documents"));
    editor.Button31->click();
    EXPECT_EQ(
        fileBytes(),
        QByteArray("\r\n0|0|0|0|0|0|0|0|0|/home/alice/Mes documents|*.*|/mnt/Mes sauvegardes/2024|1|\r\n"));
}

TEST_F(ScheduleEditorTest, ChosenDeviceBecomesTheTarget)
{
    editor.ComboBox_1->addItem(QStringLiteral("/media/alice/CLE - CLE - 402"));
    editor.Edit13->setText(QStringLiteral("/home/alice"));
    const int device = editor.ComboBox_1->findText(QStringLiteral("/media/alice/CLE - CLE - 402"));
    editor.ComboBox_1->showPopup();
    QAbstractItemView *choices = editor.ComboBox_1->view();
    // Choosing by keyboard in the open popup goes through the combo's activation path, unlike
    // setting the combo's index directly. That selection is what fills Edit14.
    choices->setCurrentIndex(choices->model()->index(device, 0));
    QTest::keyClick(choices, Qt::Key_Return);
    EXPECT_EQ(editor.Edit14->text(), QStringLiteral("/media/alice/CLE - CLE - 402"));
    EXPECT_TRUE(saveCommandsShown());
}

TEST_F(ScheduleEditorTest, SummariesFollowTheFieldsAndThePlanningControls)
{
    Ui::PlanningPage &planning = *form.planningPage();
    struct Case
    {
        int hour;
        int minute;
        QList<QCheckBox *> days;
        QString summary;
        QByteArray lineStart;
    };
    // A line starts with minute, then hour, then seven day flags from Monday to Sunday. For
    // example, 18:00 on Tuesday and Sunday gives "0|18|0|1|0|0|0|0|1|". Hour 0 with minute 5 and
    // no day is summarised as every 5 minutes.
    const Case cases[] = {
        {0, 5, {}, QStringLiteral("Programmation   tout(es) les  5 Minutes "), "5|0|0|0|0|0|0|0|0|"},
        {12,
         30,
         {planning.CheckLundi},
         QStringLiteral("Programmation  à  12 Heures et 30 Minutes,  le lundi"),
         "30|12|1|0|0|0|0|0|0|"},
        {18,
         0,
         {planning.CheckMardi, planning.CheckDimanche},
         QStringLiteral("Programmation  à  18 Heures ,  le mardi,  le dimanche"),
         "0|18|0|1|0|0|0|0|1|"},
    };
    fill(QStringLiteral("/home/alice"), QStringLiteral("*.doc"), QStringLiteral("/media/cle"));
    // The messages page summarises the save as source joined to filter by '/', then the target.
    EXPECT_EQ(form.messageLabelsPage()->Edit21->text(),
              QStringLiteral("Sauvegarde de /home/alice/*.doc Vers /media/cle"));
    for (const Case &each : cases) {
        // Every day box is set explicitly, so days checked by an earlier case do not carry over.
        for (QCheckBox *day : planning.dayBoxes())
            day->setChecked(each.days.contains(day));
        planning.Spinheures->setValue(each.hour);
        planning.SpinMinutes->setValue(each.minute);
        EXPECT_EQ(planning.Label6->text(), each.summary);

        form.toolbar()->JvTransparentButton2->click();
        // The size before the save is recorded so that only the bytes this save appends are
        // compared.
        const qsizetype end = fileBytes().size();
        editor.Button31->click();
        EXPECT_TRUE(fileBytes().mid(end).startsWith(each.lineStart)) << fileBytes().mid(end).toStdString();
    }
}

TEST_F(ScheduleEditorTest, HiddenButtonShowsTheArchiveNameOfTheSource)
{
    editor.Edit13->setText(QStringLiteral("/home/alice/Mes documents"));
    // The name shown is the source path with each '/' and space replaced by '_', followed by
    // ".zip". For example, "/home/alice/Mes documents" gives "_home_alice_Mes_documents.zip".
    editor.Button39->click();
    EXPECT_EQ(dialogs->asked, QStringList{QStringLiteral("_home_alice_Mes_documents.zip")});
}

TEST_F(ScheduleEditorTest, FailedAppendKeepsTheFileAndThePage)
{
    fill(QStringLiteral("/home/alice"), QStringLiteral("*.*"), QStringLiteral("/media/cle"));
    {
        // The limit lasts only for this block. The line to append is longer than 20 bytes, and the
        // save must leave the two-byte file, the editor page and the empty list as they were.
        FileSizeLimit limit(20);
        editor.Button31->click();
    }
    EXPECT_EQ(fileBytes(), QByteArray("\r\n"));
    EXPECT_EQ(form.pages()->currentWidget(), form.editorPage());
    EXPECT_TRUE(rows().isEmpty());
}

} // namespace
