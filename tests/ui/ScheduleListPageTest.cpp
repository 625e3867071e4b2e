// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScheduleListPage.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "core/FailureRouter.h"
#include "schedule/ScheduleFile.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingShares.h"
#include "support/TempHome.h"
#include "ui/ControlRegistry.h"
#include "ui/EditorPage.h"

namespace {

// Arguments come as source, target, filter, but a file line holds source|filter|target|flag; the
// %1 to %4 order maps one to the other. For example, line("/a", "/b") gives
// "0|0|0|0|0|0|0|0|0|/a|*.*|/b|1|".
QString line(const QString &source, const QString &target, const QString &filter = QStringLiteral("*.*"),
             const QString &subfolders = QStringLiteral("1"))
{
    return QStringLiteral("0|0|0|0|0|0|0|0|0|%1|%2|%3|%4|").arg(source, filter, target, subfolders);
}

// Every line, the last included, is written as UTF-8 followed by CR LF. An empty QString becomes a
// bare "\r\n".
QByteArray fileOf(const QStringList &lines)
{
    QByteArray data;
    for (const QString &text : lines)
        data += text.toUtf8() + "\r\n";
    return data;
}

// The list page on real widgets, with the editor page whose fields it fills,
// in a fresh HOME.
class ScheduleListPageTest : public ::testing::Test
{
protected:
    ScheduleListPageTest()
    {
        // The data folder must exist before the page is made. Every hook is set before the page
        // receives a copy of them at construction. lineSelected reads editor through this when it
        // is called, so selecting a row fills the editor built here.
        QDir().mkpath(m_home.dataFolder());
        m_failures.setHandler([this](const Core::Failure &failure) { failures.append(failure.message()); });
        Schedule::ScheduleHooks hooks;
        hooks.fileCreated = [this] { ++filesCreated; };
        hooks.openEditor = [this] { ++editorOpened; };
        hooks.lineSkipped = [this](const QString &) { ++linesSkipped; };
        editor = m_registry.make<Ui::EditorPage>(nullptr, QStringLiteral("TabSheet2"), m_registry);
        hooks.lineSelected = [this](const Schedule::ScheduleLine &line) { editor->showLine(line); };
        page = m_registry.make<Ui::ScheduleListPage>(nullptr, QStringLiteral("TabSheet4"), m_registry,
                                                     m_failures, hooks, shares);
        page->resize(800, 400);
    }
    // Deletes in the reverse order of creation, the page before the editor it fills.
    ~ScheduleListPageTest() override
    {
        delete page;
        delete editor;
    }

    QString path() const { return Schedule::scheduleFilePath(); }
    void writeFile(const QByteArray &data) const
    {
        QFile file(path());
        // A failed ASSERT here leaves only this helper, as gtest does in void functions, so the
        // test still runs and compares whatever the file holds.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    QByteArray fileBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // What start-up does: load, then remember the size.
    void start()
    {
        page->lines().lirefiche(true);
        // The size is taken after loading. Later refreshes compare the file's size with this value
        // to decide whether to read it again, as the same-size edit test shows.
        page->lines().KnownScheduleSize = QFileInfo(path()).size();
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    }
    // Rows as "number source target filter", in the order shown.
    QStringList rows() const
    {
        // Gives one string per row as "number source target filter", in the order shown, so
        // sorting shows up in the result.
        QStringList shown;
        for (int i = 0; i < page->ListView2->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = page->ListView2->topLevelItem(i);
            shown.append(QStringList{row->text(0), row->text(1), row->text(2), row->text(3)}.join(u' '));
        }
        return shown;
    }
    void clickRow(const QString &number) const
    {
        // Finds the row by its exact number text in column 0 and requires exactly one match. The
        // click lands on the centre of that row in viewport coordinates, as a user click would.
        const QList<QTreeWidgetItem *> found = page->ListView2->findItems(number, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << number.toStdString();
        const QRect cell = page->ListView2->visualItemRect(found.first());
        QTest::mouseClick(page->ListView2->viewport(), Qt::LeftButton, {}, cell.center());
    }
    bool commandsEnabled() const
    {
        bool all = true;
        bool any = false;
        for (QAbstractButton *command : std::initializer_list<QAbstractButton *>{
                 page->SpeedButton4, page->SpeedButton5, page->SpeedButton6, page->Button8, page->Button29,
                 page->Button30}) {
            all = all && command->isEnabled();
            any = any || command->isEnabled();
        }
        // Checks that the six buttons share one state. A mismatch is recorded as a failure, and
        // the function still returns whether all are enabled.
        EXPECT_EQ(all, any) << "the six line commands share one state";
        return all;
    }

    TempHome m_home;
    Ui::ControlRegistry m_registry;
    Core::FailureRouter m_failures;
    RecordingShares shares; // no share mounted
    Ui::EditorPage *editor = nullptr;
    Ui::ScheduleListPage *page = nullptr;
    QStringList failures;
    int filesCreated = 0;
    int editorOpened = 0;
    int linesSkipped = 0; // reports of a line too long, one at each reading of the file
};

} // namespace

TEST_F(ScheduleListPageTest, ANewInstallationStartsWithOneEmptyLineAndNumbersTheFirstSavedLineOne)
{
    // On a fresh home, loading creates the file with a single empty line. The raw list ListBox1
    // shows that line, but the tree gives it no row, so no row is selected and the line commands
    // stay off.
    start();
    EXPECT_EQ(filesCreated, 1);
    EXPECT_EQ(fileBytes(), QByteArray("\r\n"));
    EXPECT_EQ(page->ListView2->topLevelItemCount(), 0);
    EXPECT_EQ(page->ListBox1->count(), 1);
    EXPECT_FALSE(commandsEnabled());

    Schedule::AppendLine(path(), line(QStringLiteral("/home/a"), QStringLiteral("/media/CLE - CLE - 402")));
    // Button3 rereads the file because AppendLine changed its size. The new line gets number 001,
    // an icon, and a filter column 70 pixels wide.
    page->Button3->click(); // "Actualiser"
    EXPECT_EQ(rows(), QStringList{QStringLiteral("001 /home/a /media/CLE - CLE - 402 *.*")});
    const QTreeWidgetItem *row = page->ListView2->topLevelItem(0);
    EXPECT_FALSE(row->icon(0).isNull());
    EXPECT_EQ(page->ListView2->columnWidth(3), 70);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ScheduleListPageTest, ListsEveryNonEmptyLineWithItsFileNumber)
{
    writeFile(fileOf({line(QStringLiteral("/first"), QStringLiteral("/t0")), QString(), QStringLiteral("x|"),
                      line(QStringLiteral("/s3"), QStringLiteral("/t3"), QStringLiteral("*.doc"))}));
    start();
    EXPECT_EQ(filesCreated, 0);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("000 /first /t0 *.*"), QStringLiteral("002   "),
                                   QStringLiteral("003 /s3 /t3 *.doc")}));
    EXPECT_EQ(page->ListBox1->count(), 4);
}

TEST_F(ScheduleListPageTest, DeletingLine002OfThreeRenumbersFromTheFile)
{
    const QString one = line(QStringLiteral("/one"), QStringLiteral("/t"));
    const QString two = line(QStringLiteral("/two"), QStringLiteral("/t"));
    const QString three = line(QStringLiteral("/three"), QStringLiteral("/t"));
    writeFile(fileOf({QString(), one, two, three}));
    start();

    clickRow(QStringLiteral("002"));
    EXPECT_TRUE(commandsEnabled());
    page->SpeedButton4->click();

    EXPECT_EQ(fileBytes(), fileOf({QString(), one, three}));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("001 /one /t *.*"), QStringLiteral("002 /three /t *.*")}));
    EXPECT_FALSE(commandsEnabled());
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ScheduleListPageTest, TheContextMenuActsOnTheRowRightClicked)
{
    const QString one = line(QStringLiteral("/one"), QStringLiteral("/t"));
    const QString two = line(QStringLiteral("/two"), QStringLiteral("/t"));
    writeFile(fileOf({QString(), one, two}));
    start();

    clickRow(QStringLiteral("001"));
    const QList<QTreeWidgetItem *> found =
        page->ListView2->findItems(QStringLiteral("002"), Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1);
    // The right click selects row 002 and fills the editor before the menu opens. The menu is
    // closed and its action triggered directly, so the delete acts on 002, not on the row clicked
    // before.
    QTest::mouseClick(page->ListView2->viewport(), Qt::RightButton, {},
                      page->ListView2->visualItemRect(found.first()).center());
    page->PopupMenu2->close();
    EXPECT_EQ(editor->Edit13->text(), QStringLiteral("/two"));
    page->deleteAction->trigger();
    EXPECT_EQ(fileBytes(), fileOf({QString(), one}));
}

TEST_F(ScheduleListPageTest, TheFirstLineOfTheFileIsNeverRemoved)
{
    const QString first = line(QStringLiteral("/first"), QStringLiteral("/t"));
    const QString second = line(QStringLiteral("/second"), QStringLiteral("/t"));
    writeFile(fileOf({first, second}));
    start();

    clickRow(QStringLiteral("000"));
    page->Button8->click();
    EXPECT_EQ(fileBytes(), fileOf({first, second}));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("001 /second /t *.*")});

    page->lines().lirefiche(true);
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(ScheduleListPageTest, SortingAscendsOnTheClickedColumnAndDeletionStillFindsTheLine)
{
    const QString c = line(QStringLiteral("/c"), QStringLiteral("/t1"));
    const QString a = line(QStringLiteral("/A"), QStringLiteral("/t3"));
    const QString b = line(QStringLiteral("/b"), QStringLiteral("/t2"));
    writeFile(fileOf({QString(), c, a, b}));
    start();

    QHeaderView *header = page->ListView2->header();
    // Column 1 is the source. A second click on the same header keeps the ascending order rather
    // than reversing it.
    for (int click = 0; click < 2; ++click) { // a second click sorts the same way again
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        EXPECT_EQ(rows(), (QStringList{QStringLiteral("002 /A /t3 *.*"), QStringLiteral("003 /b /t2 *.*"),
                                       QStringLiteral("001 /c /t1 *.*")}));
    }
    EXPECT_EQ(page->lines().ScheduleSortColumn, 1);

    clickRow(QStringLiteral("002"));
    EXPECT_EQ(editor->Edit13->text(), QStringLiteral("/A"));
    // The delete finds its line by the file number 002, not by the row's position, which is 0
    // after sorting. The reload then shows file order with the indicator back on column 0.
    page->deleteAction->trigger();
    EXPECT_EQ(fileBytes(), fileOf({QString(), c, b}));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("001 /c /t1 *.*"), QStringLiteral("002 /b /t2 *.*")}));
    EXPECT_EQ(header->sortIndicatorSection(), 0); // file order again after the reload
}

TEST_F(ScheduleListPageTest, AnOutsideEditThatKeepsTheSizeIsNotNoticed)
{
    writeFile(fileOf({QString(), line(QStringLiteral("/aaaa"), QStringLiteral("/t"))}));
    start();

    // "/aaaa" and "/bbbb" have the same length, so the file size stays the same and the refresh
    // keeps the old copy.
    writeFile(fileOf({QString(), line(QStringLiteral("/bbbb"), QStringLiteral("/t"))}));
    page->Button3->click();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("001 /aaaa /t *.*")});

    // Any change of size is picked up, here when the page comes into view again.
    writeFile(fileOf({QString(), line(QStringLiteral("/bbbb"), QStringLiteral("/t")), QStringLiteral("x|")}));
    page->hide();
    page->show();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("001 /bbbb /t *.*"), QStringLiteral("002   ")}));
}

TEST_F(ScheduleListPageTest, SelectingALineFillsTheEditorAndEnablesTheCommands)
{
    writeFile(fileOf({QString(), line(QStringLiteral("/src"), QStringLiteral("/media/CLE - CLE - 1"),
                                      QStringLiteral("*.doc"), QStringLiteral("0"))}));
    start();
    editor->CheckBox10->setChecked(true);
    EXPECT_FALSE(commandsEnabled());

    clickRow(QStringLiteral("001"));
    EXPECT_EQ(editor->Edit13->text(), QStringLiteral("/src"));
    EXPECT_EQ(editor->Edit14->text(), QStringLiteral("/media/CLE - CLE - 1"));
    EXPECT_EQ(editor->ComboBox_1->currentText(), QStringLiteral("/media/CLE - CLE - 1"));
    EXPECT_EQ(editor->Edit15->text(), QStringLiteral("*.doc"));
    EXPECT_FALSE(editor->CheckBox10->isChecked());
    EXPECT_TRUE(commandsEnabled());

    page->Button30->click(); // "Copie de ligne"
    EXPECT_EQ(editorOpened, 1);
    int runs = 0;
    // testAction and SpeedButton6 both call the run callback set here, so each adds one run.
    page->setRunSelectedLine([&runs] { ++runs; });
    page->testAction->trigger();
    page->SpeedButton6->click();
    EXPECT_EQ(runs, 2);

    // A click that selects nothing disables them again.
    QTest::mouseClick(page->ListView2->viewport(), Qt::LeftButton, {},
                      QPoint(10, page->ListView2->viewport()->height() - 5));
    EXPECT_FALSE(commandsEnabled());
}

TEST_F(ScheduleListPageTest, AWindowsFileListsRightAndADeleteRewritesItInUtf8)
{
    // Written on Windows: Windows-1252, CR LF, no line end after the last line.
    writeFile("\r\n0|0|0|0|0|0|0|0|0|C:\\Mes documents\\\xC9t\xE9|*.*|E: - CL\xC9 - 402|1|\r\n"
              "0|0|0|0|0|0|0|0|0|C:\\Temp|*.txt|E: - CL\xC9 - 402|0|\r\n"
              "0|0|0|0|0|0|0|0|0|C:\\Donn\xE9"
              "es|*.*|F:\\|1|");
    // Rows show the accented text correctly although the file is not UTF-8, and the last line is
    // read without a line end.
    start();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("001 C:\\Mes documents\\Été E: - CLÉ - 402 *.*"),
                                   QStringLiteral("002 C:\\Temp E: - CLÉ - 402 *.txt"),
                                   QStringLiteral("003 C:\\Données F:\\ *.*")}));

    clickRow(QStringLiteral("002"));
    // The rewrite after a delete puts every kept line back as UTF-8 and gives the last line its CR
    // LF, while the rows keep the same text.
    page->SpeedButton4->click();
    EXPECT_EQ(fileBytes(),
              QByteArray("\r\n0|0|0|0|0|0|0|0|0|C:\\Mes documents\\\xC3\x89t\xC3\xA9|*.*|E: - CL\xC3\x89 - "
                         "402|1|\r\n"
                         "0|0|0|0|0|0|0|0|0|C:\\Donn\xC3\xA9"
                         "es|*.*|F:\\|1|\r\n"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("001 C:\\Mes documents\\Été E: - CLÉ - 402 *.*"),
                                   QStringLiteral("002 C:\\Données F:\\ *.*")}));
}

TEST_F(ScheduleListPageTest, AFailedSaveIsReportedAndLeavesTheFileByteForByte)
{
    const QByteArray old = fileOf({QString(), line(QStringLiteral("/one"), QStringLiteral("/t")),
                                   line(QStringLiteral("/two"), QStringLiteral("/t"))});
    writeFile(old);
    start();
    clickRow(QStringLiteral("001"));
    {
        // The limit is smaller than the rewritten file, so the delete fails. The file stays byte
        // for byte, the rows stay, row selection still works, and exactly one failure is reported
        // that names the schedule file.
        FileSizeLimit limit(8);
        page->SpeedButton4->click();
    }
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("001 /one /t *.*"), QStringLiteral("002 /two /t *.*")}));
    clickRow(QStringLiteral("002"));
    EXPECT_EQ(editor->Edit13->text(), QStringLiteral("/two"));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains(QStringLiteral("cron-qv.dat"))) << failures.first().toStdString();
}

// The editor's new line joins the loaded copy as it is written: the file is read again only when
// it changed since it was loaded, which the report of its damaged line shows.
TEST_F(ScheduleListPageTest, AnAddedLineJoinsTheCopyWithoutReadingTheFileAgainUnlessItChanged)
{
    const QString one = line(QStringLiteral("/one"), QStringLiteral("/t1"));
    // A line one byte longer than kMaxLineBytes is skipped with one report per reading, so
    // linesSkipped counts how many times the file was read. The skipped line still takes number
    // 002 and a place in the loaded copy.
    writeFile(fileOf({QString(), one}) + QByteArray(Schedule::kMaxLineBytes + 1, 'x') + "\r\n");
    start();
    ASSERT_EQ(linesSkipped, 1);

    Schedule::ScheduleLine two =
        Schedule::ScheduleLine::fromText(line(QStringLiteral("/two"), QStringLiteral("/t2")));
    two.planned = true;
    // addLine appends to the file and to the copy. The copy ends with the line's text and keeps
    // its planned flag. The long line is not reported again, so the file was not reread.
    page->lines().addLine(two);
    EXPECT_EQ(linesSkipped, 1);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("001 /one /t1 *.*"), QStringLiteral("003 /two /t2 *.*")}));
    ASSERT_EQ(page->lines().loadedLines().size(), 4);
    EXPECT_EQ(page->lines().loadedLines().last().text, two.toText());
    EXPECT_TRUE(page->lines().loadedLines().last().line.planned);
    EXPECT_EQ(page->ListBox1->item(3)->text(), two.toText());
    EXPECT_TRUE(fileBytes().endsWith(two.toText().toUtf8() + "\r\n"));
    // After the append, the known size is the file's new size, so the RefreshSchedule that follows
    // sees no change and reads nothing.
    EXPECT_EQ(page->lines().KnownScheduleSize, QFileInfo(path()).size());
    page->lines().RefreshSchedule();
    EXPECT_EQ(linesSkipped, 1) << "the size it knows is the file's";

    // Another program adds a line meanwhile: the copy is read again whole, with both lines.
    Schedule::AppendLine(path(), line(QStringLiteral("/other"), QStringLiteral("/t4")));
    page->lines().addLine(
        Schedule::ScheduleLine::fromText(line(QStringLiteral("/five"), QStringLiteral("/t5"))));
    EXPECT_EQ(linesSkipped, 2);
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("001 /one /t1 *.*"), QStringLiteral("003 /two /t2 *.*"),
                           QStringLiteral("004 /other /t4 *.*"), QStringLiteral("005 /five /t5 *.*")}));
    EXPECT_TRUE(failures.isEmpty());
}
