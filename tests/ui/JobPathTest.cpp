// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "ConnectionPromptFixture.h"
#include "backup/ArchiveCheck.h"
#include "backup/BackupJob.h"
#include "backup/HeadlessBackup.h"
#include "backup/ZipArchiveWriter.h"
#include "core/ArchiveName.h"
#include "journal/LogFile.h"
#include "support/ListRows.h"
#include "support/QtPrinters.h"
#include "support/RootMount.h"
#include "ui/CopiedFilesPage.h"
#include "ui/EditorPage.h"
#include "ui/HistoryPage.h"
#include "ui/OptionsPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/TForm4.h"
#include "ui/TaskPaneBar.h"

namespace {

// Creates the parent folders first, so nested paths such as "sous/b.txt" can be written into a
// folder that does not exist yet; a failed open ends this helper only, and the test goes on.
void writeFile(const QString &path, const QByteArray &content = "contenu du fichier\n")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Gives an empty array when the file cannot be opened, so a missing archive compares as empty
// bytes rather than failing here.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// History rows as image then columns after the time, joined by "|".
QStringList rowsOf(const QTreeView *list)
{
    // Each row becomes its image value, then the texts of columns 2 onward, skipping the first two
    // columns; a row reads like "1|source|archive|*.*|oui".
    QStringList rows;
    for (int i = 0; i < rowCount(list); ++i) {
        QStringList row{rowImage(list, i).toString()};
        // A trailing empty Remarques cell is left out entirely, so most rows end at "oui" and only
        // rows with a remark gain a sixth field.
        for (int column = 2; column < list->model()->columnCount(); ++column) {
            // The last column, Remarques, is there when a backup has something to say.
            if (column + 1 == list->model()->columnCount() && cellText(list, i, column).isEmpty())
                break;
            row << cellText(list, i, column);
        }
        rows << row.join(u'|');
    }
    return rows;
}

// The path from a plugged stick to its archives: sticks are folders of a
// temporary folder, announced as a mount would be.
class JobPathTest : public ConnectionPromptTest
{
protected:
    // Every test starts with a source of two files, one in a subfolder, under the temporary folder
    // that each fixture owns.
    JobPathTest()
    {
        source = work.path() + QStringLiteral("/documents");
        writeFile(source + QStringLiteral("/a.txt"));
        writeFile(source + QStringLiteral("/sous/b.txt"));
    }

    // A stick mounted on that folder, as the device list names it.
    static QString entryOf(const QString &folder, const QString &label)
    {
        // For example, folder "/tmp/x/cle" and label "CLE" give "/tmp/x/cle - CLE - 1", the form
        // the device list shows.
        return folder + QStringLiteral(" - ") + label + QStringLiteral(" - 1");
    }
    QString stick(const QString &name) const
    {
        // The folder is created, so the stick exists on disk before it is announced.
        const QString folder = work.path() + QLatin1Char('/') + name;
        QDir().mkpath(folder);
        return folder;
    }
    QString archiveOf(const QString &from, const QString &folder) const
    {
        // The archive's file name comes from the source path, so the same source gives the same
        // archive name on any stick.
        return folder + QLatin1Char('/') + Core::ZipArchiveName(from);
    }

    // Serves the queue until the prompt has left and offered what it offers.
    bool runUntilThePromptLeaves()
    {
        // Drives the queue's timer handler by hand on every poll rather than waiting for its tick,
        // and succeeds only when the prompt is hidden, the queue is empty, the job is idle and
        // Label3 is cleared; it gives up after 30 s.
        return QTest::qWaitFor(
            [this] {
                window->failures().run([this] { window->Timer3Timer(); });
                return !prompt().isVisible() && queue().count() == 0 && window->job().idle() &&
                       prompt().Label3->text().isEmpty();
            },
            30000);
    }
    void accept(const QString &entry)
    {
        // Plugging the stick in must show the prompt before Button1 is clicked to accept it.
        plugIn(entry);
        ASSERT_TRUE(promptShown());
        QTest::mouseClick(prompt().Button1, Qt::LeftButton);
    }
    QStringList logLines() const
    {
        // Splits today's log on CRLF and drops the first eight characters of each line, so the
        // expected lines below start at the ';' that follows them.
        QStringList lines;
        const QString text = QString::fromUtf8(bytesOf(Journal::logFilePath(QDate::currentDate())));
        for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lines << line.mid(8);
        return lines;
    }

    // The temporary folder holds the source, the sticks and the archives, and is removed with the
    // fixture.
    QTemporaryDir work;
    QString source;
};

TEST_F(JobPathTest, ThePromptEndsWithTheRemovalOfferAndTellsWhatFailed)
{
    const QString stickFolder = stick(QStringLiteral("cle"));
    const QString missing = work.path() + QStringLiteral("/absent");
    // Each case lists the schedule lines run on one stick and the summary that must open the final
    // question.
    const struct
    {
        const char *name;
        QStringList lines;
        QString summary;
    } cases[] = {
        {"all done",
         {scheduleLine(source, entryOf(stickFolder, QStringLiteral("CLE")))},
         QStringLiteral("Les sauvegardes sont terminées.")},
        {"source missing",
         {scheduleLine(missing, entryOf(stickFolder, QStringLiteral("CLE")))},
         QStringLiteral("Sauvegardes réussies : 0 sur 1.\nÉchec de %1 : Source non présente %1")
             .arg(missing)},
        {"refused: the stick is its own source",
         {scheduleLine(stickFolder, entryOf(stickFolder, QStringLiteral("CLE")))},
         QStringLiteral("Sauvegardes réussies : 0 sur 1.\nÉchec de %1 : impossible de copier sur un même "
                        "répertoire")
             .arg(stickFolder)},
        {"one of two fails",
         {scheduleLine(source, entryOf(stickFolder, QStringLiteral("CLE"))),
          scheduleLine(missing, entryOf(stickFolder, QStringLiteral("CLE")))},
         QStringLiteral("Sauvegardes réussies : 1 sur 2.\nÉchec de %1 : Source non présente %1")
             .arg(missing)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window per case, and cleared records of questions and ejections, keep each
        // case's checks to its own run.
        window.reset();
        dialogs->asked.clear();
        eject->ejected.clear();
        Ui::TForm1 &w = startWithLines(c.lines);
        // With the removal option on, the end of the backups asks a question and, on "yes", ejects
        // the stick.
        w.optionsPage()->supp_peri->setChecked(true);
        dialogs->answers = {Platform::Dialogs::Answer::Yes};

        accept(entryOf(stickFolder, QStringLiteral("CLE")));
        ASSERT_TRUE(runUntilThePromptLeaves());

        // Takes the last question asked; if none was asked it is an empty string and the check
        // below fails.
        const QString question = dialogs->asked.value(dialogs->asked.size() - 1);
        // The summary must be followed by a newline, since the removal offer comes after it in the
        // same question.
        EXPECT_TRUE(question.startsWith(c.summary + QLatin1Char('\n'))) << question.toStdString();
        // The stick is ejected once even when every backup failed.
        EXPECT_EQ(eject->ejected, QStringList{stickFolder});
        EXPECT_EQ(prompt().Label2->text(), QStringLiteral("Voulez-vous démarrer la sauvegarde ?"));
    }

    // Without the removal option, a failure is still told.
    window.reset();
    // The removal option is off this time, so the single question is the summary alone.
    dialogs->asked.clear();
    notifier->shown.clear();
    startWithLines({scheduleLine(missing, entryOf(stickFolder, QStringLiteral("CLE")))});
    window->optionsPage()->supp_peri->setChecked(false);
    accept(entryOf(stickFolder, QStringLiteral("CLE")));
    ASSERT_TRUE(runUntilThePromptLeaves());
    const QString summary =
        QStringLiteral("Sauvegardes réussies : 0 sur 1.\nÉchec de %1 : Source non présente %1").arg(missing);
    EXPECT_EQ(dialogs->asked, QStringList{summary});
    // The end is told as a failure, never as "Les sauvegardes sont terminées."
    EXPECT_TRUE(notifier->shown.contains(QStringLiteral("Des sauvegardes ont échoué|") + summary))
        << notifier->shown.join(u'\n').toStdString();
    EXPECT_TRUE(notifier->shown.filter(QStringLiteral("terminées")).isEmpty())
        << notifier->shown.join(u'\n').toStdString();
}

TEST_F(JobPathTest, TwoSticksAcceptedOneAfterTheOtherAreEachEjectedAfterTheirOwnBackups)
{
    // Two sticks and two sources, one line each, so each stick's backup and ejection can be told
    // apart.
    const QString first = stick(QStringLiteral("premiere"));
    const QString second = stick(QStringLiteral("seconde"));
    const QString other = work.path() + QStringLiteral("/autres");
    writeFile(other + QStringLiteral("/c.txt"));
    Ui::TForm1 &w = startWithLines({scheduleLine(source, entryOf(first, QStringLiteral("A"))),
                                    scheduleLine(other, entryOf(second, QStringLiteral("B")))});
    w.optionsPage()->supp_peri->setChecked(true);
    // One "yes" for each stick's removal question.
    dialogs->answers = {Platform::Dialogs::Answer::Yes, Platform::Dialogs::Answer::Yes};

    accept(entryOf(first, QStringLiteral("A")));
    // The second stick arrives while the first one's backup runs (it starts at once): the end of
    // that backup withdraws the second offer, and no empty prompt stays on screen.
    arrive(entryOf(second, QStringLiteral("B")));
    ASSERT_TRUE(runUntilThePromptLeaves());
    // The second stick's offer was withdrawn when the first backup ended, so the prompt list is
    // empty.
    EXPECT_EQ(prompt().ListBox1->count(), 0);
    EXPECT_TRUE(QFile::exists(archiveOf(source, first)));
    EXPECT_EQ(eject->ejected, QStringList{first});
    // One question only: the second stick has not been accepted yet.
    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_TRUE(dialogs->asked.first().contains(first)) << dialogs->asked.first().toStdString();

    accept(entryOf(second, QStringLiteral("B")));
    ASSERT_TRUE(runUntilThePromptLeaves());
    EXPECT_TRUE(QFile::exists(archiveOf(other, second)));
    // The second source must not land on the first stick.
    EXPECT_FALSE(QFile::exists(archiveOf(other, first)));
    EXPECT_EQ(eject->ejected, (QStringList{first, second}));
}

TEST_F(JobPathTest, TheLinesOfOneStickRunOneAfterTheOtherWithoutWaitingForTheTick)
{
    const QString folder = stick(QStringLiteral("cle"));
    const QString other = work.path() + QStringLiteral("/autres");
    writeFile(other + QStringLiteral("/x.txt"));
    const QString entry = entryOf(folder, QStringLiteral("CLE"));
    // Two lines share one stick entry, so one acceptance runs both.
    Ui::TForm1 &w = startWithLines({scheduleLine(source, entry), scheduleLine(other, entry)});
    // Without the removal option there is no closing question to answer.
    w.optionsPage()->supp_peri->setChecked(false);

    accept(entry);
    // The queue's tick comes every 6 s: both lines and the end come well before it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !prompt().isVisible() && queue().count() == 0 && w.job().idle(); }, 3000));
    EXPECT_TRUE(QFile::exists(archiveOf(source, folder)));
    EXPECT_TRUE(QFile::exists(archiveOf(other, folder)));
}

TEST_F(JobPathTest, LancerUneSauvegardeRunsTheSelectedLineEvenAfterAnotherStickArrived)
{
    const QString first = stick(QStringLiteral("premiere"));
    const QString second = stick(QStringLiteral("seconde"));
    const QString firstEntry = entryOf(first, QStringLiteral("A"));
    // Only the first stick is mounted, so the device list marks it as plugged in.
    volumes->mounted.append(volumeOf(firstEntry));
    Ui::TForm1 &w = startWithLines({scheduleLine(source, firstEntry)});
    QTreeWidget *list = w.scheduleListPage()->ListView2;
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // Selecting the row loads the line into the editor, which sets the target field.
    list->setCurrentItem(list->topLevelItem(0));
    ASSERT_EQ(w.editorPage()->Edit14->text(), firstEntry);

    arrive(entryOf(second, QStringLiteral("B")));
    EXPECT_EQ(w.editorPage()->Edit14->text(), firstEntry) << "a line loaded from the list keeps its target";
    EXPECT_EQ(w.editorPage()->ComboBox_1->currentText(), firstEntry);
    EXPECT_TRUE(itemsOf(w.editorPage()->ComboBox_1).contains(entryOf(second, QStringLiteral("B"))));
    // The archives are checked right after the click, so the run must finish within it.
    w.scheduleListPage()->SpeedButton6->click();

    EXPECT_TRUE(QFile::exists(archiveOf(source, first)));
    EXPECT_FALSE(QFile::exists(archiveOf(source, second)));

    // A line being composed still takes the arriving stick as its target.
    list->clearSelection();
    // With no row selected the editor is composing a new line, and an arriving stick becomes its
    // target.
    arrive(entryOf(second, QStringLiteral("B")));
    EXPECT_EQ(w.editorPage()->Edit14->text(), entryOf(second, QStringLiteral("B")));
}

TEST_F(JobPathTest, AStopWhileALargeArchiveIsOpenedStopsTheJobAndLeavesTheArchive)
{
    const QString folder = stick(QStringLiteral("cle"));
    volumes->mounted.append(volumeOf(entryOf(folder, QStringLiteral("CLE"))));
    const QString archive = archiveOf(source, folder);
    // An archive of 40000 empty entries takes long enough to open that progress events fire while
    // its directory is read.
    const ToolResult made = runPythonTool(QStringLiteral("import sys, zipfile\n"
                                                         "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                                         "    for i in range(40000):\n"
                                                         "        z.writestr('ancien/%05d.txt' % i, '')\n"),
                                          archive);
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
    // Kept to prove the stop leaves the archive byte for byte as it was.
    const QByteArray before = bytesOf(archive);
    Ui::TForm1 &w = start();
    w.optionsPage()->CheckBox_jour->setChecked(true);
    w.editorPage()->Edit13->setText(source);
    w.editorPage()->Edit14->setText(entryOf(folder, QStringLiteral("CLE")));
    w.editorPage()->Edit15->setText(QStringLiteral("*.*"));
    w.editorPage()->CheckBox10->setChecked(true);
    // A marker in the first status panel: if any file were listed the panel would change.
    statusPanels(w).at(0)->setText(QStringLiteral("avant"));

    // The opening raises the archive progress while it reads the directory: the stop comes then.
    int openingEvents = 0;
    QString idleFlag;
    bool jobIdle = true;
    Backup::ArchiveEvents &events = w.job().archive().writer().events;
    // Wraps the writer's progress callback; on the first event of the Checking phase it records
    // the idle flag and the job's own idle state, then clicks SpeedButton9, and always passes the
    // event on to the callback it replaced.
    events.archiveProgress = [&, original = events.archiveProgress](int percent) {
        if (w.job().state().phase() == Backup::JobState::Phase::Checking && openingEvents++ == 0) {
            idleFlag = w.historyPage()->Edit12->text();
            jobIdle = w.job().idle();
            named<QToolButton>(w, "SpeedButton9")->click();
        }
        original(percent);
    };
    // Clicking the bar header starts the backup for the line in the editor.
    w.editorPage()->JvXPBar3->header()->click();

    ASSERT_GT(openingEvents, 0) << "the opening let no event run";
    // The flag the old completion check read said idle; the job's own state did not.
    EXPECT_EQ(idleFlag, QStringLiteral("true"));
    EXPECT_FALSE(jobIdle);
    EXPECT_EQ(statusPanels(w).at(0)->text(), QStringLiteral("avant")) << "no file was listed";
    EXPECT_EQ(rowCount(w.copiedFilesPage()->ListView3), 0);
    // The job ends with a single history row of image 1.
    EXPECT_EQ(rowsOf(w.historyPage()->ListView1),
              QStringList{QStringLiteral("1|%1|%2|*.*|oui").arg(source, archive)});
    EXPECT_EQ(bytesOf(archive), before);
    EXPECT_TRUE(w.job().idle());
}

TEST_F(JobPathTest, FichiersCopiesCountsWhatTheArchiveHolds)
{
    writeFile(source + QStringLiteral("/c.txt"));
    const QString folder = stick(QStringLiteral("cle"));
    volumes->mounted.append(volumeOf(entryOf(folder, QStringLiteral("CLE"))));
    Ui::TForm1 &w = start();
    // The first file confirmed disappears before the archive is written.
    // (Queued: a row is inserted before its texts are set.)
    QObject::connect(
        w.copiedFilesPage()->ListView3->model(), &QAbstractItemModel::rowsInserted, &w,
        [&w] {
            // Connected queued because a row's texts are set after it is inserted; when the first
            // row appears, its file is deleted, and column 2 holds the path without its leading
            // slash.
            const QTreeView *copied = w.copiedFilesPage()->ListView3;
            if (rowCount(copied) == 1)
                QFile::remove(QLatin1Char('/') + cellText(copied, 0, 2));
        },
        Qt::QueuedConnection);
    w.editorPage()->Edit13->setText(source);
    w.editorPage()->Edit14->setText(entryOf(folder, QStringLiteral("CLE")));
    w.editorPage()->Edit15->setText(QStringLiteral("*.*"));
    w.editorPage()->CheckBox10->setChecked(true);
    w.editorPage()->JvXPBar3->header()->click();

    const ToolResult listed =
        runPythonTool(QStringLiteral("import sys, zipfile\n"
                                     "print(len([n for n in zipfile.ZipFile(sys.argv[1]).namelist() "
                                     "if not n.endswith('/')]))\n"),
                      archiveOf(source, folder));
    // Three files were confirmed but only two reached the archive, and the copied count follows
    // the archive.
    EXPECT_EQ(listed.output.trimmed(), QStringLiteral("2"));
    EXPECT_EQ(statusPanels(w).at(2)->text(), QStringLiteral("Fichiers copiés : 2"));
    EXPECT_EQ(statusPanels(w).at(0)->text(), QStringLiteral("Fichiers traités : 3"));
}

TEST_F(JobPathTest, AFullStickFailsTheJobKeepsNothingHalfWrittenAndEndsThePrompt)
{
    const QString folder = work.path() + QStringLiteral("/pleine");
    // A 1 MiB tmpfs stands in for a full stick; without the rights to mount it the test is
    // skipped.
    RootMount full(folder, QStringLiteral("tmpfs"), QStringLiteral("size=1m"));
    if (!full.problem().isEmpty())
        GTEST_SKIP() << full.problem().toStdString();
    // 3 MiB of seeded random bytes barely compress, so the archive cannot fit in 1 MiB; fillRange
    // writes 3145728 / 4 = 786432 words, filling every byte.
    QByteArray noise(3 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(7);
    generator.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    writeFile(source + QStringLiteral("/photo.raw"), noise);
    const QString entry = entryOf(folder, QStringLiteral("PLEINE"));
    Ui::TForm1 &w = startWithLines({scheduleLine(source, entry)});
    w.optionsPage()->supp_peri->setChecked(true);
    // "No" to the removal question, so the stick is not ejected.
    dialogs->answers = {Platform::Dialogs::Answer::No};

    accept(entry);
    ASSERT_TRUE(runUntilThePromptLeaves());

    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_TRUE(dialogs->asked.first().startsWith(
        QStringLiteral("Sauvegardes réussies : 0 sur 1.\nÉchec de %1 : ").arg(source)))
        << dialogs->asked.first().toStdString();
    // The user reads the system's error in French; the log keeps the system's own words too.
    EXPECT_TRUE(dialogs->asked.first().contains(QStringLiteral("Plus de place sur le périphérique")));
    EXPECT_TRUE(logLines().join(u'\n').contains(QStringLiteral("No space left on device")))
        << logLines().join(u'\n').toStdString();
    // No part of the archive stays behind, hidden files included.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    const QStringList rows = rowsOf(w.historyPage()->ListView1);
    ASSERT_FALSE(rows.isEmpty());
    // A failed backup shows image 2.
    EXPECT_TRUE(rows.last().startsWith(QStringLiteral("2|"))) << rows.last().toStdString();
    EXPECT_TRUE(w.job().idle());
    // JvXPBar3 is still shown after the failure.
    EXPECT_FALSE(w.editorPage()->JvXPBar3->isHidden());
}

TEST_F(JobPathTest, TheWindowAndTheCommandLineRecordTheSameRowsAndLogLines)
{
    writeFile(source + QStringLiteral("/d.doc"));
    const QString folder = stick(QStringLiteral("cle"));
    volumes->mounted.append(volumeOf(entryOf(folder, QStringLiteral("CLE"))));
    Ui::TForm1 &w = start();
    // Two patterns that both match a.txt: the second addition is refused, a file error row and line.
    w.editorPage()->Edit13->setText(source);
    w.editorPage()->Edit14->setText(entryOf(folder, QStringLiteral("CLE")));
    w.editorPage()->Edit15->setText(QStringLiteral("*.txt;a*"));
    w.editorPage()->CheckBox10->setChecked(true);
    w.editorPage()->JvXPBar3->header()->click();
    const QStringList windowRows = rowsOf(w.historyPage()->ListView1);
    const QStringList windowLines = logLines();
    // One job row and one file error row.
    ASSERT_EQ(windowRows.size(), 2);
    // Removing today's log means the command's lines are compared alone against the window's.
    QFile::remove(Journal::logFilePath(QDate::currentDate()));

    struct RowsOnly final : Journal::RecordSink
    {
        void addHistoryRow(const Journal::HistoryRow &row) override
        {
            // Formats rows like rowsOf: the image number, then the columns after the first.
            rows << (QStringList{QString::number(row.image)} + row.columns.mid(1)).join(u'|');
        }
        void addCopiedFileRow(const Journal::CopiedFileRow &) override {}
        QStringList rows;
    } headlessRows;
    QString printed;
    QTextStream out(&printed);
    // Both streams write into one string, so a failed run shows all it printed.
    QTextStream err(&printed);
    Backup::HeadlessBackup headless(headlessRows, out, err);
    Backup::HeadlessBackup::Request request;
    request.source = source;
    // The command line takes the folder itself, not a device list entry.
    request.target = folder;
    request.filter = QStringLiteral("*.txt;a*");
    EXPECT_EQ(headless.run(request), Backup::HeadlessBackup::Outcome::Done) << printed.toStdString();

    // The window's rows have their empty last columns; the command's rows stop at their last text.
    QStringList trimmed;
    for (QString row : windowRows) {
        // Drops the empty trailing fields that only the window's rows carry.
        while (row.endsWith(u'|'))
            row.chop(1);
        trimmed << row;
    }
    EXPECT_EQ(headlessRows.rows, trimmed);
    EXPECT_EQ(logLines(), windowLines);
}

// Hidden files: in for a new installation; out, as before, with settings from before the option,
// and then the history row and the log line say how many were left out.
TEST_F(JobPathTest, HiddenFilesFollowTheOptionAndTheRecordSaysHowManyWereLeftOut)
{
    // A new installation backs up hidden files.
    EXPECT_TRUE(start().optionsPage()->fichiers_caches->isChecked()) << "a new installation";
    window.reset();

    writeFile(source + QStringLiteral("/.env"));
    const QString folder = stick(QStringLiteral("cle"));
    volumes->mounted.append(volumeOf(entryOf(folder, QStringLiteral("CLE"))));
    // Writes settings that have no hidden files option, so it starts unchecked.
    writeSettings();
    Ui::TForm1 &w = start();
    Ui::OptionsPage &options = *w.optionsPage();
    EXPECT_FALSE(options.fichiers_caches->isChecked()) << "settings from before the option";
    const QString archive = archiveOf(source, folder);
    const auto backUp = [&w, &folder, this] {
        w.editorPage()->Edit13->setText(source);
        w.editorPage()->Edit14->setText(entryOf(folder, QStringLiteral("CLE")));
        w.editorPage()->Edit15->setText(QStringLiteral("*.*"));
        w.editorPage()->CheckBox10->setChecked(true);
        w.editorPage()->JvXPBar3->header()->click();
    };
    // Prints Python's "True" or "False" according to whether an entry ends in "/.env".
    const auto hasEnv = [&archive] {
        return runPythonTool(
                   QStringLiteral(
                       "import sys, zipfile\n"
                       "print(any(n.endswith('/.env') for n in zipfile.ZipFile(sys.argv[1]).namelist()))\n"),
                   archive)
            .output.trimmed();
    };

    backUp();
    const QString left = QStringLiteral("Fichiers cachés laissés de côté : 1");
    EXPECT_EQ(rowsOf(w.historyPage()->ListView1).last(),
              QStringLiteral("0|%1|%2|*.*|oui|%3").arg(source, archive, left));
    EXPECT_EQ(logLines().last(), QStringLiteral(";%1;%2;*.*;oui;%3;").arg(source, archive, left));
    EXPECT_EQ(statusPanels(w).at(0)->text(), QStringLiteral("Fichiers traités : 3"));
    EXPECT_EQ(hasEnv(), QStringLiteral("False"));

    // With the option on, .env goes into the archive and the row loses its remark.
    options.fichiers_caches->setChecked(true);
    backUp();
    EXPECT_EQ(rowsOf(w.historyPage()->ListView1).last(),
              QStringLiteral("0|%1|%2|*.*|oui").arg(source, archive));
    EXPECT_EQ(logLines().last(), QStringLiteral(";%1;%2;*.*;oui;").arg(source, archive));
    EXPECT_EQ(hasEnv(), QStringLiteral("True"));

    // Kept with the other options.
    w.MinimizeToTray();
    EXPECT_TRUE(bytesOf(dataFile(QStringLiteral("serie.ini"))).contains("fichiers_caches=1"));
}

// A stick with room for one archive: the new one fits only in place of the previous one. The window
// asks first, naming the risk; "no" leaves the previous archive byte for byte, "yes" replaces it.
TEST_F(JobPathTest, AStickTooSmallForTwoArchivesOffersToReplaceInPlaceAndOnlyDoesItOnYes)
{
    const QString folder = work.path() + QStringLiteral("/petite");
    // A 1 MiB tmpfs: one archive of about 600 KiB fits, but not a second beside it.
    RootMount small(folder, QStringLiteral("tmpfs"), QStringLiteral("size=1m"));
    if (!small.problem().isEmpty())
        GTEST_SKIP() << small.problem().toStdString();
    const auto takePhoto = [this](quint32 seed) {
        // 600 × 1024 = 614400 random bytes; a different seed gives different content, so the new
        // archive differs from the previous one.
        QByteArray noise(600 * 1024, Qt::Uninitialized);
        QRandomGenerator(seed).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        writeFile(source + QStringLiteral("/photo.raw"), noise);
    };
    takePhoto(1);
    volumes->mounted.append(volumeOf(entryOf(folder, QStringLiteral("PETITE"))));
    writeSettings();
    Ui::TForm1 &w = start();
    const auto backUp = [&w, &folder, this] {
        w.editorPage()->Edit13->setText(source);
        w.editorPage()->Edit14->setText(entryOf(folder, QStringLiteral("PETITE")));
        w.editorPage()->Edit15->setText(QStringLiteral("*.*"));
        w.editorPage()->CheckBox10->setChecked(true);
        w.editorPage()->JvXPBar3->header()->click();
    };
    const QString archive = archiveOf(source, folder);
    backUp();
    const QByteArray previous = bytesOf(archive);
    ASSERT_FALSE(previous.isEmpty());
    takePhoto(2);

    dialogs->asked.clear();
    dialogs->answers = {Platform::Dialogs::Answer::No};
    backUp();
    // Only the in-place question is counted; other questions may be asked as well.
    const QStringList questions = dialogs->asked.filter(QStringLiteral("sur place ?"));
    ASSERT_EQ(questions.size(), 1) << dialogs->asked.join(u'\n').toStdString();
    // Sizes are written with a decimal comma, as in "il faut jusqu'à 612,3 ko".
    EXPECT_TRUE(questions.first().contains(QRegularExpression(
        QStringLiteral("il faut jusqu'à \\d+,\\d ko, il reste \\d+,\\d ko à côté de l'archive précédente"))))
        << questions.first().toStdString();
    EXPECT_TRUE(questions.first().contains(
        QStringLiteral("Pendant l'écriture, il n'y a plus aucune sauvegarde sur le périphérique")));
    EXPECT_EQ(bytesOf(archive), previous);
    // "No" ends the job as a failure, image 2, and leaves the previous archive untouched.
    EXPECT_TRUE(rowsOf(w.historyPage()->ListView1).last().startsWith(QStringLiteral("2|")));
    EXPECT_TRUE(w.job().idle());

    dialogs->asked.clear();
    dialogs->answers = {Platform::Dialogs::Answer::Yes};
    backUp();
    EXPECT_EQ(dialogs->asked.filter(QStringLiteral("sur place ?")).size(), 1);
    const QStringList rows = rowsOf(w.historyPage()->ListView1);
    // The refused attempt stays in the history just before the successful replacement.
    EXPECT_TRUE(rows.at(rows.size() - 2).startsWith(QStringLiteral("2|"))) << "the failure beside it";
    EXPECT_EQ(rows.last(), QStringLiteral("0|%1|%2|*.*|oui").arg(source, archive));
    EXPECT_NE(bytesOf(archive), previous);
    // The replaced archive reads back with no failure.
    EXPECT_EQ(readBackFailures(archive), QString());
    EXPECT_TRUE(w.job().idle());
}

} // namespace
