// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PlanningPage.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "backup/ArchiveCheck.h"
#include "backup/BackupArchive.h"
#include "backup/BackupJob.h"
#include "core/ArchiveName.h"
#include "support/MainWindowFixture.h"
#include "ui/EditorPage.h"
#include "ui/HeaderToolbar.h"
#include "ui/HistoryPage.h"
#include "ui/MessageLabelsPage.h"
#include "ui/OptionsPage.h"
#include "ui/PlanningHelpPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/TaskPaneBar.h"

namespace {

// The two steps of the editor in the real main window, on a first run.
class PlanningPageTest : public MainWindowFixture
{
protected:
    // Binds the window that start() opens for a first run. The references are declared form,
    // editor, planning, so form is bound before the other two dereference it.
    PlanningPageTest()
        : form(start())
        , editor(*form.editorPage())
        , planning(*form.planningPage())
    {
    }

    // Sets the editor's three fields the way a person would type them. The default filter "*.*"
    // takes every file, and the fields must be filled before nextButton is clicked.
    void fill(const QString &source, const QString &target, const QString &filter = QStringLiteral("*.*"))
    {
        editor.Edit13->setText(source);
        editor.Edit15->setText(filter);
        editor.Edit14->setText(target);
    }
    // A source folder holding one letter, and an empty target.
    static bool makeSourceWithALetter(const QString &source, const QString &target)
    {
        // The && chain stops at the first failure, so the file is never opened if a folder could
        // not be made. "Bonjour\n" is 8 bytes, so a short write returns false.
        QFile letter(source + QStringLiteral("/lettre.txt"));
        return QDir().mkpath(source) && QDir().mkpath(target) && letter.open(QIODevice::WriteOnly) &&
               letter.write("Bonjour\n") == 8;
    }
    // The step on screen is whichever page the window's stack shows.
    QWidget *page() const { return form.pages()->currentWidget(); }
    // The planning step is shown in the toolbar by its JvTransparentButton2 being coloured.
    bool programmerColoured() const
    {
        return form.toolbar()->isColoured(form.toolbar()->JvTransparentButton2);
    }
    // Reads the file of lines from the data folder. An unreadable or missing file gives an empty
    // array, which never equals the "\r\n" of an empty file of lines.
    QByteArray fileBytes() const
    {
        QFile file(dataFile(QStringLiteral("cron-qv.dat")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Column 4 of the list of lines is the one headed "Planification", as the planned-save test
    // checks.
    QString planningColumn(int row) const
    {
        return form.scheduleListPage()->ListView2->topLevelItem(row)->text(4);
    }
    // Copies the seven day boxes in order. Index 0 is Monday: the example "le lundi à 12h30" gives
    // {true, false, …}.
    std::array<bool, 7> ticked() const
    {
        std::array<bool, 7> days{};
        for (std::size_t day = 0; day < days.size(); ++day)
            days[day] = planning.weekDays()[day]->isChecked();
        return days;
    }

    // These references are into the fixture's window and stay valid only while that window lives.
    Ui::TForm1 &form;
    Ui::EditorPage &editor;
    Ui::PlanningPage &planning;
};

TEST_F(PlanningPageTest, StepsLeadToThePlanningAndBack)
{
    ASSERT_EQ(page(), form.editorPage());
    editor.nextButton->click();
    EXPECT_EQ(dialogs->asked, QStringList{form.messageLabelsPage()->Label44->text()});
    EXPECT_EQ(page(), form.editorPage());

    fill(QStringLiteral("/home/alice"), QStringLiteral("/media/cle"), QStringLiteral("*.doc"));
    editor.nextButton->click();
    EXPECT_EQ(page(), form.planningPage());
    EXPECT_TRUE(programmerColoured());
    EXPECT_EQ(planning.Label23->text(), QStringLiteral("/home/alice/*.doc"));
    EXPECT_EQ(planning.Label47->text(), QStringLiteral("/media/cle"));

    // The help page of the step keeps the toolbar on "Programmer".
    planning.helpButton->click();
    EXPECT_EQ(page(), form.planningHelpPage());
    EXPECT_TRUE(programmerColoured());
    form.planningHelpPage()->backButton->click();
    EXPECT_EQ(page(), form.planningPage());

    // Button37 steps back to the editor while the toolbar keeps "Programmer".
    planning.Button37->click();
    EXPECT_EQ(page(), form.editorPage());
    EXPECT_TRUE(programmerColoured());

    editor.nextButton->click();
    // Button32 leaves for the history, whose toolbar button then takes the colour. The file of
    // lines still holds only "\r\n", so nothing was saved.
    planning.Button32->click();
    EXPECT_EQ(page(), form.historyPage());
    EXPECT_TRUE(form.toolbar()->isColoured(form.toolbar()->JvTransparentButton3));
    EXPECT_EQ(fileBytes(), QByteArray("\r\n"));
}

// The test button backs up the line being planned into target, as a real run would, but it neither
// leaves the step nor writes the line.
TEST_F(PlanningPageTest, TesterLaCopieBacksUpTheLineBeingPlannedWithoutSavingIt)
{
    QTemporaryDir work;
    const QString source = work.path() + QStringLiteral("/Mes documents");
    const QString target = work.path() + QStringLiteral("/sauvegardes");
    ASSERT_TRUE(makeSourceWithALetter(source, target));

    fill(source, target);
    editor.nextButton->click();
    named<QPushButton>(form, "testButton")->click();
    // The archive is expected in target under the name Core::ZipArchiveName gives the source
    // folder.
    const QString archive = target + QStringLiteral("/") + Core::ZipArchiveName(source);
    // Both conditions are needed: the file can exist while the job is still writing it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(archive) && form.job().idle(); }, 20000));
    // "unzip -Z1" lists one entry name per line. Exit code 0 shows the archive reads back.
    const ToolResult listed = runTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
    EXPECT_EQ(listed.exitCode, 0) << listed.output.toStdString();
    // The entry keeps the source folder's own name, "Mes documents", ahead of the file.
    EXPECT_TRUE(listed.output.contains(QStringLiteral("Mes documents/lettre.txt")))
        << listed.output.toStdString();
    EXPECT_TRUE(dialogs->asked.isEmpty()) << dialogs->asked.join(u'\n').toStdString();
    // A test run leaves the step where it was, and the file of lines as it was.
    EXPECT_EQ(page(), form.planningPage());
    EXPECT_EQ(fileBytes(), QByteArray("\r\n"));
}

TEST_F(PlanningPageTest, TaskPaneItemsFillThePlanning)
{
    struct Case
    {
        Ui::TaskPaneBar *bar;
        int item;
        std::array<bool, 7> days;
        int hour; // -1: left as it was
        int minute;
        QString help;
        QString summary;
    };
    const std::array<bool, 7> none{};
    const std::array<bool, 7> all{true, true, true, true, true, true, true};
    // The cases run in order and share one page. The plannerBar items set the days but leave the
    // spins as the previous click left them, so both plannerBar rows expect 0 h and 3 min from the
    // "toutes les 3 minutes" example.
    const Case cases[] = {
        {planning.examplesBar,
         0,
         {true, false, false, false, false, false, false},
         12,
         30,
         QStringLiteral("Sauvegarde le lundi à 12h30"),
         QStringLiteral("Programmation  à  12 Heures et 30 Minutes,  le lundi")},
        {planning.examplesBar,
         3,
         {true, true, true, true, true, false, false},
         22,
         30,
         QStringLiteral("Sauvegarde du Lundi au Vendredi à 22h30"),
         QStringLiteral("Programmation  à  22 Heures et 30 Minutes,  le lundi,  le mardi,  le mercredi,  le "
                        "jeudi,  le vendredi")},
        {planning.examplesBar, 4, none, 1, 0, QStringLiteral("Sauvegarde toutes les heures"),
         QStringLiteral("Programmation   tout(es) les  1 Heures ")},
        {planning.examplesBar, 5, none, 0, 3, QStringLiteral("Sauvegarde toutes les 3 minutes"),
         QStringLiteral("Programmation   tout(es) les  3 Minutes ")},
        {planning.plannerBar, 1, all, 0, 3,
         QStringLiteral("Pour une sauvegarde Journalière.\n\nIndiquer l'heure de sauvegarde, tous les jours "
                        "doivent être cochés."),
         QStringLiteral("Programmation  à  3 Minutes ,  le lundi,  le mardi,  le mercredi,  le jeudi,  le "
                        "vendredi,  le samedi,  le dimanche")},
        {planning.plannerBar, 2, none, 0, 3,
         QStringLiteral("Pour une sauvegarde toutes les X Minutes ou toutes les X Heures.\n\nIndiquer la "
                        "fréquence de la sauvegarde. Tous les jours doivent être décochés."),
         QStringLiteral("Programmation   tout(es) les  3 Minutes ")},
    };
    fill(QStringLiteral("/home/alice"), QStringLiteral("/media/cle"));
    editor.nextButton->click();
    // The examples pane is opened before its items are clicked.
    planning.examplesBar->setExpanded(true);
    for (const Case &each : cases) {
        each.bar->items().at(each.item)->click();
        // The help text is streamed with each failure to name the case that broke.
        EXPECT_EQ(ticked(), each.days) << each.help.toStdString();
        EXPECT_EQ(planning.Spinheures->value(), each.hour) << each.help.toStdString();
        EXPECT_EQ(planning.SpinMinutes->value(), each.minute) << each.help.toStdString();
        EXPECT_EQ(planning.Label48->text(), each.help);
        // Label6 sums the planning up. Every 3 minutes with no day ticked gives "Programmation
        // tout(es) les  3 Minutes ".
        EXPECT_EQ(planning.Label6->text(), each.summary);
    }
}

TEST_F(PlanningPageTest, PlannedSaveMarksTheLineAndSwitchesTheClockOn)
{
    Ui::OptionsPage &options = *form.optionsPage();
    EXPECT_FALSE(options.CheckBox_horloge->isChecked());

    // Saved from the first step, a line runs on connection only.
    fill(QStringLiteral("/home/alice"), QStringLiteral("/media/cle"));
    // Button31 saves straight from the first step: the line gets an empty planning column and the
    // clock option stays off.
    editor.Button31->click();
    EXPECT_EQ(planningColumn(0), QString());
    EXPECT_FALSE(options.CheckBox_horloge->isChecked());

    // Every 0 minutes would never run.
    form.toolbar()->JvTransparentButton2->click();
    editor.nextButton->click();
    // With no day ticked, 0 h and 0 min is refused with a question, and the step stays open.
    planning.Spinheures->setValue(0);
    planning.SpinMinutes->setValue(0);
    planning.saveButton->click();
    EXPECT_EQ(dialogs->asked, QStringList{QStringLiteral("Indiquer la fréquence de la sauvegarde.")});
    EXPECT_EQ(page(), form.planningPage());

    planning.examplesBar->items().at(5)->click(); // every 3 minutes
    planning.saveButton->click();
    // Lines are fields joined by '|', after an empty first line. The planned line differs from the
    // first one only in its leading field, 3, and its trailing "horloge" field.
    EXPECT_EQ(fileBytes(), QByteArray("\r\n0|0|0|0|0|0|0|0|0|/home/alice|*.*|/media/cle|1|\r\n"
                                      "3|0|0|0|0|0|0|0|0|/home/alice|*.*|/media/cle|1|horloge|\r\n"));
    EXPECT_EQ(page(), form.scheduleListPage());
    EXPECT_EQ(planningColumn(1), QStringLiteral("Programmation   tout(es) les  3 Minutes "));
    EXPECT_EQ(form.scheduleListPage()->ListView2->headerItem()->text(4), QStringLiteral("Planification"));
    // Saving a line marked "horloge" is what ticks the clock option.
    EXPECT_TRUE(options.CheckBox_horloge->isChecked());

    // The clock option is kept with the other options.
    form.MinimizeToTray();
    QFile settings(dataFile(QStringLiteral("serie.ini")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("CheckBox_horloge=1"));
}

// The clock option, as the settings file leaves it.
class ClockOptionTest : public MainWindowFixture
{
};

// Each start() reads the settings file written just before it. window.reset() closes the previous
// window first, so nothing carries over. A file without the key leaves the option off.
TEST_F(ClockOptionTest, OffUntilSavedOn)
{
    writeSettings("[Form1]\r\nCheckBox_13=1\r\n");
    EXPECT_FALSE(start().optionsPage()->CheckBox_horloge->isChecked()) << "settings from before the option";
    window.reset();
    writeSettings("[Form1]\r\nCheckBox_horloge=1\r\n");
    EXPECT_TRUE(start().optionsPage()->CheckBox_horloge->isChecked());
    window.reset();
    writeSettings("[Form1]\r\nCheckBox_horloge=0\r\n");
    EXPECT_FALSE(start().optionsPage()->CheckBox_horloge->isChecked());
}

TEST_F(PlanningPageTest, LinePlannedForTheNextMinuteWritesItsArchiveWithinThatMinute)
{
    QTemporaryDir work;
    const QString source = work.path() + QStringLiteral("/Mes documents");
    const QString target = work.path() + QStringLiteral("/sauvegardes");
    ASSERT_TRUE(makeSourceWithALetter(source, target));

    // A whole minute some way off: the clock is moved to just before it once the line is saved.
    const QDateTime now = QDateTime::currentDateTime();
    // Three hours ahead, cut to a whole minute because QTime(h, m) has no seconds: a current time
    // of 10:17:42 gives 13:17:00.
    QDateTime planned = now.addSecs(3 * 3600);
    planned.setTime(QTime(planned.time().hour(), planned.time().minute()));

    fill(source, target);
    editor.nextButton->click();
    // Every day is unticked, then only the planned date's day is ticked. dayOfWeek() runs 1
    // (Monday) to 7, so subtracting 1 gives indexes 0 to 6.
    for (QCheckBox *day : planning.dayBoxes())
        day->setChecked(false);
    planning.weekDays()[static_cast<std::size_t>(planned.date().dayOfWeek() - 1)]->setChecked(true);
    planning.Spinheures->setValue(planned.time().hour());
    planning.SpinMinutes->setValue(planned.time().minute());
    planning.saveButton->click();
    ASSERT_EQ(page(), form.scheduleListPage());

    // The tick comes now, finds the minute before the planned one, and aims at the next whole minute.
    clock->setNow(planned.addMSecs(-400));
    // An interval of 0 fires Timer1 on the next turn of the event loop, instead of waiting for its
    // usual period.
    named<QTimer>(form, "Timer1")->start(0);
    const QString archive = target + QStringLiteral("/") + Core::ZipArchiveName(source);
    const QDateTime minuteEnd = planned.addSecs(60);
    const auto written = [&] { return QFile::exists(archive) && form.job().idle(); };
    // The wait lasts from the moved clock's now to the end of the planned minute, about 60400 ms.
    EXPECT_TRUE(QTest::qWaitFor(written, static_cast<int>(clock->now().msecsTo(minuteEnd))));
    // The archive's real modification time is shifted by the clock offset so it can be compared
    // with planned.
    const QDateTime modified = QFileInfo(archive).lastModified().addMSecs(clock->offsetMs());
    // The archive must be written within [planned, planned + 60 s).
    EXPECT_GE(planned.msecsTo(modified), 0);
    EXPECT_GT(modified.msecsTo(minuteEnd), 0);

    const ToolResult listed = runTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
    EXPECT_EQ(listed.exitCode, 0) << listed.output.toStdString();
    EXPECT_TRUE(listed.output.contains(QStringLiteral("Mes documents/lettre.txt")))
        << listed.output.toStdString();
    EXPECT_TRUE(dialogs->asked.isEmpty()) << dialogs->asked.join(u'\n').toStdString();
}

} // namespace
