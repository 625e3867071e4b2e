// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/BackupJob.h"

#include <cerrno>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "alerts/ErrorAlerts.h"
#include "backup/ArchiveCheck.h"
#include "backup/ArchiveVersions.h"
#include "backup/ItemRecords.h"
#include "backup/ZipArchiveWriter.h"
#include "core/ArchiveName.h"
#include "core/Failure.h"
#include "journal/ListViews.h"
#include "journal/LogFile.h"
#include "schedule/ScheduleList.h"
#include "support/ListRows.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "support/RawNames.h"
#include "support/ScriptedVolumes.h"
#include "ui/CopiedFilesPage.h"
#include "ui/EditorPage.h"
#include "ui/HistoryPage.h"
#include "ui/MainMenu.h"
#include "ui/OptionsPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/TaskPaneBar.h"
#include "ui/TrayIcon.h"

namespace {

// The files of an archive (folders are entries of their own), checked whole by Python's zipfile.
QStringList entriesOf(const QString &archive)
{
    // testzip returns None only when every entry reads back whole, so the assert fails the script
    // on a damaged archive; names ending in '/' are folder entries and left out, the rest printed
    // sorted one per line.
    const ToolResult result = runPythonTool(QStringLiteral("import sys, zipfile\n"
                                                           "z = zipfile.ZipFile(sys.argv[1])\n"
                                                           "assert z.testzip() is None\n"
                                                           "print('\\n'.join(sorted(n for n in z.namelist() "
                                                           "if not n.endswith('/'))))\n"),
                                            archive);
    // A non-zero exit, for a damaged or missing archive, fails the check and shows Python's error
    // output.
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    return result.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, which the tests compare against known
    // contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A real window with a source folder (with a blank in its name, two files at
// its root and one in a subfolder) and a target folder.
class BackupJobTest : public MainWindowFixture
{
protected:
    // The files exist before any window starts, so the first backup finds three of them; the
    // settings are a bare [Form1] section.
    BackupJobTest()
    {
        source = work.path() + QStringLiteral("/Mes documents");
        target = work.path() + QStringLiteral("/cle usb");
        QDir().mkpath(source + QStringLiteral("/sous"));
        QDir().mkpath(target);
        makeFile(QStringLiteral("a.txt"));
        makeFile(QStringLiteral("b.doc"));
        makeFile(QStringLiteral("sous/c.txt"));
        writeSettings("[Form1]\r\n");
    }

    // A name with a slash lands in a subfolder that must already exist, as sous does.
    void makeFile(const QString &name, const QByteArray &content = "contenu du fichier\n") const
    {
        QFile file(source + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString archiveOf(const QString &folder) const
    {
        return target + QLatin1Char('/') + Core::ZipArchiveName(folder);
    }
    // The full path goes through storedName as bytes, so the expected entries follow whatever
    // prefix the writer keeps for the source.
    QString stored(const QString &name) const
    {
        return QFile::decodeName(Backup::ZipArchiveWriter::storedName(QFile::encodeName(source + name)));
    }

    // History rows as image then columns, joined by "|".
    QStringList history() const
    {
        // Column 0 is read as the row's image, columns 2 onward as text; column 1 is never read.
        QStringList rows;
        const QTreeView *list = window->historyPage()->ListView1;
        for (int i = 0; i < rowCount(list); ++i) {
            QStringList row{rowImage(list, i).toString()};
            // With the last column left out when empty, a finished backup reads as five fields,
            // such as 0|source|archive|*.*|oui.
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
    // Log lines without their leading time.
    QStringList log() const
    {
        // An absent or unreadable log gives an empty list; each kept line loses its first eight
        // characters.
        QStringList lines;
        const QString text = QString::fromUtf8(bytesOf(Journal::logFilePath(QDate::currentDate())));
        for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lines << line.mid(8);
        return lines;
    }
    // A tick of Timer3, its failures going where the timer's would.
    void tick()
    {
        window->failures().run([this] { window->Timer3Timer(); });
    }
    // A request is one line of ListBox3, source|target|filter|flag; in the tests below 0 comes out
    // as non and 1 or an empty flag as oui.
    void enqueue(const QString &request) { window->historyPage()->ListBox3->addItem(request); }
    // The writer refuses the next writes as it refuses to update a spanned set.
    void refuseNextWrites(int count)
    {
        // The first count calls of the writer's save-progress callback throw the update-refused
        // failure; later calls reach the saved original.
        refusalsLeft = count;
        Backup::ArchiveEvents &events = window->job().archive().writer().events;
        // The original is captured by value, so progress still reaches the window's handler once
        // refusals run out.
        events.archiveSaveProgress = [this, original = events.archiveSaveProgress](int percent) {
            if (refusalsLeft > 0) {
                --refusalsLeft;
                throw Core::Failure(Backup::kUpdateRefusedMessage, Core::Failure::Kind::ArchiveNotUpdatable);
            }
            original(percent);
        };
    }
    void fillEditor(const QString &from, const QString &to, const QString &filter, bool subfolders)
    {
        window->editorPage()->Edit13->setText(from);
        window->editorPage()->Edit14->setText(to);
        window->editorPage()->Edit15->setText(filter);
        window->editorPage()->CheckBox10->setChecked(subfolders);
    }
    // The job runs to its end before click returns, which every test below relies on when it
    // checks straight after.
    void clickLancerSauvegarde() { window->editorPage()->JvXPBar3->header()->click(); }
    QStringList panels() const
    {
        QStringList texts;
        for (const QLabel *panel : statusPanels(*window))
            texts << panel->text();
        return texts;
    }
    // The state any finished job must leave, whether it ended in success, refusal, stop or
    // failure.
    void expectIdleAfterJob() const
    {
        const Ui::HistoryPage &page = *window->historyPage();
        EXPECT_EQ(page.Edit12->text(), QStringLiteral("true"));
        EXPECT_TRUE(page.Edit3->text().isEmpty());
        EXPECT_TRUE(page.Edit4->text().isEmpty());
        EXPECT_TRUE(page.Edit2->text().isEmpty());
        EXPECT_FALSE(page.CheckBox1->isChecked());
        EXPECT_TRUE(named<QLabel>(*window, "Label5")->text().isEmpty());
        // EXPECT_LE rather than EQ: a reset QProgressBar reads one below its minimum.
        for (const QProgressBar *meter :
             {named<QProgressBar>(*window, "AbMeter1"), named<QProgressBar>(*window, "AbMeter2")})
            EXPECT_LE(meter->value(), meter->minimum()) << "no job, empty bars";
        EXPECT_FALSE(window->editorPage()->JvXPBar3->isHidden());
        EXPECT_TRUE(window->editorPage()->JvXPBar6->isHidden());
        EXPECT_FALSE(named<QToolButton>(*window, "SpeedButton9")->isEnabled());
        EXPECT_FALSE(window->trayIcon()->isAnimated());
        EXPECT_TRUE(window->trayIcon()->hint().startsWith(QStringLiteral("Kestrivane\n")))
            << window->trayIcon()->hint().toStdString();
        // The selected line's commands are back; without one, there are none.
        const bool lineSelected = window->scheduleListPage()->lines().selectedLine().has_value();
        // SpeedButton6 and Button29 are enabled exactly when a line is still selected.
        EXPECT_EQ(window->scheduleListPage()->SpeedButton6->isEnabled(), lineSelected);
        EXPECT_EQ(window->scheduleListPage()->Button29->isEnabled(), lineSelected);
        EXPECT_TRUE(window->job().idle());
    }

    // Holds source and target; QTemporaryDir removes it and both with it when the test ends.
    QTemporaryDir work;
    QString source;
    QString target;
    // Progress calls refuseNextWrites still has to refuse; at 0 every write goes through.
    int refusalsLeft = 0;
};

TEST_F(BackupJobTest, LancerUneSauvegardeRunsTheSelectedLineToItsArchiveAndRecords)
{
    // The data folder does not exist in a fresh home, so it is made before the schedule file is
    // written.
    QDir().mkpath(home.dataFolder());
    QFile lines(dataFile(QStringLiteral("cron-qv.dat")));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    // One CRLF-ended line: nine zero fields, then source, the *.* filter, target and a final 1.
    lines.write(QStringLiteral("0|0|0|0|0|0|0|0|0|%1|*.*|%2|1|\r\n").arg(source, target).toUtf8());
    lines.close();
    start();
    QTreeWidget *list = window->scheduleListPage()->ListView2;
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // Selecting the line is what enables SpeedButton6, whose click runs that line.
    list->setCurrentItem(list->topLevelItem(0));
    ASSERT_TRUE(window->scheduleListPage()->SpeedButton6->isEnabled());

    window->scheduleListPage()->SpeedButton6->click();

    const QString archive = archiveOf(source);
    // All three files, the subfolder's included, under the names the writer stores them by.
    EXPECT_EQ(entriesOf(archive),
              QStringList({stored(QStringLiteral("/a.txt")), stored(QStringLiteral("/b.doc")),
                           stored(QStringLiteral("/sous/c.txt"))}));
    // History and log carry the same fields, image aside: source, archive, filter and oui.
    EXPECT_EQ(history(), QStringList{QStringLiteral("0|%1|%2|*.*|oui").arg(source, archive)});
    EXPECT_EQ(log(), QStringList{QStringLiteral(";%1;%2;*.*;oui;").arg(source, archive)});
    EXPECT_EQ(panels(),
              QStringList({QStringLiteral("Fichiers traités : 3"), QStringLiteral("Répertoires scannés : 1"),
                           QStringLiteral("Fichiers copiés : 3")}));
    EXPECT_EQ(rowCount(window->copiedFilesPage()->ListView3), 3);
    // After the run Edit24 reads 100 and Edit16 to Edit18 and CheckBox11 keep the job's source,
    // target, filter and subfolder choice.
    EXPECT_EQ(window->historyPage()->Edit24->text(), QStringLiteral("100"));
    EXPECT_EQ(window->historyPage()->Edit16->text(), source);
    EXPECT_EQ(window->historyPage()->Edit17->text(), target);
    EXPECT_EQ(window->historyPage()->Edit18->text(), QStringLiteral("*.*"));
    EXPECT_TRUE(window->historyPage()->CheckBox11->isChecked());
    expectIdleAfterJob();
    // Unlike a refused line, a run that succeeds leaves SpeedButton6 enabled.
    EXPECT_TRUE(window->scheduleListPage()->SpeedButton6->isEnabled()) << "the line is still selected";
    EXPECT_TRUE(dialogs->asked.isEmpty()) << dialogs->asked.join(u'\n').toStdString();
}

TEST_F(BackupJobTest, ANameThatIsNotUtf8IsArchivedAndAPathTooLongIsRecordedAsAFileThatFailed)
{
    // Declared first, so it is destroyed last and rm -rf removes the non-UTF-8 name that
    // QTemporaryDir cannot.
    const RawNames::RemovedAtEnd removal(source);
    // The byte \xe9 on its own is not valid UTF-8, so the name can only be made through Python's
    // bytes paths.
    ASSERT_TRUE(RawNames::makeFiles(source, {"caf\xe9.txt"}));
    QDir().mkpath(source + QStringLiteral("/long"));
    // The deep tree sits inside source, so the backup walks down into folders whose full path
    // passes PATH_MAX.
    const RawNames::OverlongTree deep(source + QStringLiteral("/long"));
    // The first folder past the limit is needed to build the expected history row and log line.
    ASSERT_FALSE(deep.refusedFolder().isEmpty());
    start();
    fillEditor(source, target, QStringLiteral("*.*"), true);

    clickLancerSauvegarde();

    // Expected names are built as bytes from the writer's prefix for the source root, so the \xe9
    // byte is compared as it is.
    const QByteArray folder = QFile::encodeName(stored(QStringLiteral("/")));
    QList<std::pair<QByteArray, bool>> files = storedNames(archiveOf(source));
    // Folder entries end with '/' and are dropped; every remaining file is expected with false as
    // its second member.
    files.removeIf([](const std::pair<QByteArray, bool> &name) { return name.first.endsWith('/'); });
    EXPECT_EQ(files, (QList<std::pair<QByteArray, bool>>{{folder + "a.txt", false},
                                                         {folder + "b.doc", false},
                                                         {folder + "caf\xe9.txt", false},
                                                         {folder + "sous/c.txt", false}}));
    // The failure text the job gives for ENAMETOOLONG, which history and log both quote.
    const QString message = Backup::unreadableMessage(ENAMETOOLONG);
    // Image 5 with the refused folder and the message followed by " : ", while the other files
    // still went into the archive.
    EXPECT_TRUE(history().contains(QStringLiteral("5|%1|%2 : ||").arg(deep.refusedFolder(), message)))
        << history().join(u'\n').toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral(" Erreur F ;%1;%2 : ;;;").arg(deep.refusedFolder(), message)))
        << log().join(u'\n').toStdString();
    expectIdleAfterJob();
}

TEST_F(BackupJobTest, ASelectedLineWithAMissingFolderIsRefusedAndItsCommandsDisabled)
{
    const QString missing = work.path() + QStringLiteral("/absent");
    QDir().mkpath(home.dataFolder());
    QFile lines(dataFile(QStringLiteral("cron-qv.dat")));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    // The first line backs up a missing source; the second writes into that missing folder as its
    // target.
    lines.write(QStringLiteral("0|0|0|0|0|0|0|0|0|%1|*.*|%2|1|\r\n0|0|0|0|0|0|0|0|0|%2|*.*|%1|1|\r\n")
                    .arg(missing, source)
                    .toUtf8());
    lines.close();
    start();
    QTreeWidget *list = window->scheduleListPage()->ListView2;
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // One message per line, in order: source missing for the first, target missing for the second.
    const QString expected[] = {QStringLiteral("source non présente ") + missing,
                                QStringLiteral("cible non présente ") + missing};
    for (int row = 0; row < 2; ++row) {
        dialogs->asked.clear();
        // The selection is cleared first so the next row is selected afresh after the previous
        // click disabled the buttons.
        list->clearSelection();
        list->setCurrentItem(list->topLevelItem(row));
        ASSERT_TRUE(window->scheduleListPage()->SpeedButton6->isEnabled());
        window->scheduleListPage()->SpeedButton6->click();
        EXPECT_EQ(dialogs->asked, QStringList{expected[row]});
        // A refused line disables SpeedButton6 and Button30.
        EXPECT_FALSE(window->scheduleListPage()->SpeedButton6->isEnabled());
        EXPECT_FALSE(window->scheduleListPage()->Button30->isEnabled());
    }
    // A refused selected line writes neither a history row nor a log line.
    EXPECT_TRUE(history().isEmpty());
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(BackupJobTest, LancerSauvegardeRunsTheEditedLineIntoTheFolderOfADeviceEntry)
{
    // The device entry writes the blank of its mount point as the mount table does.
    QString designation = target;
    // Written as the mount table writes it: a path "/w/cle usb" becomes "/w/cle\040usb".
    designation.replace(QLatin1Char(' '), QStringLiteral("\\040"));
    // The entry joins the mount designation, label and serial with " - ".
    const QString entry = designation + QStringLiteral(" - CLE USB - 402");
    QDir().mkpath(home.dataFolder());
    QFile lines(dataFile(QStringLiteral("cron-qv.dat")));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    lines.write(QStringLiteral("0|0|0|0|0|0|0|0|0|%1|*.*|%2|1|\r\n").arg(source, entry).toUtf8());
    lines.close();
    start();
    const QString archive = archiveOf(source);

    // The stick is pulled but its mount folder stays behind: nothing is written onto the system disk.
    QTreeWidget *list = window->scheduleListPage()->ListView2;
    list->setCurrentItem(list->topLevelItem(0));
    window->scheduleListPage()->SpeedButton6->click();
    // No mounted volume matches the entry, so the line is refused and the message gives the target
    // with its blank back.
    EXPECT_EQ(dialogs->asked, QStringList{QStringLiteral("cible non présente ") + target});
    fillEditor(source, entry, QStringLiteral("*.txt"), false);
    clickLancerSauvegarde();
    // The editor's run with the same entry is refused too: image 2 in history and no archive in
    // the bare mount folder.
    EXPECT_FALSE(QFile::exists(archive));
    EXPECT_EQ(history(), QStringList{QStringLiteral("2|%1|Cible non présente %2||").arg(source, target)});
    // History and the day's log are cleared so later checks see only the runs that follow.
    Journal::ClearHistory(window->historyPage()->ListView1);
    QFile::remove(Journal::logFilePath(QDate::currentDate()));
    // Another stick mounted on that folder is not the line's device either.
    Platform::VolumeArrival other;
    other.designation = designation;
    other.hasInformation = true;
    other.label = QStringLiteral("AUTRE");
    other.serial = 7;
    // Same mount point but another label and serial: still no archive is written.
    volumes->mounted = {other};
    clickLancerSauvegarde();
    EXPECT_FALSE(QFile::exists(archive));

    // Plugged in, it is.
    Platform::VolumeArrival stick = other;
    stick.label = QStringLiteral("CLE USB");
    // Label and serial now match the entry's "CLE USB" and 402, so the backup goes into the mount
    // folder.
    stick.serial = 402;
    volumes->mounted = {stick};
    Journal::ClearHistory(window->historyPage()->ListView1);
    QFile::remove(Journal::logFilePath(QDate::currentDate()));
    clickLancerSauvegarde();

    // Only a.txt: the *.txt filter leaves out b.doc and subfolders are off, leaving out
    // sous/c.txt.
    EXPECT_EQ(entriesOf(archive), QStringList{stored(QStringLiteral("/a.txt"))});
    EXPECT_EQ(history(), QStringList{QStringLiteral("0|%1|%2|*.txt|non").arg(source, archive)});
    EXPECT_EQ(log(), QStringList{QStringLiteral(";%1;%2;*.txt;non;").arg(source, archive)});
    EXPECT_EQ(panels(),
              QStringList({QStringLiteral("Fichiers traités : 1"), QStringLiteral("Répertoires scannés : 1"),
                           QStringLiteral("Fichiers copiés : 1")}));
    expectIdleAfterJob();
}

TEST_F(BackupJobTest, RefusedFoldersAndABusyJobGiveTheirMessageAndNoJob)
{
    start();
    // The source itself and the root folder are both refused as targets, each with its own message
    // and nothing recorded.
    const struct
    {
        QString to;
        QString message;
    } cases[] = {
        {source, QStringLiteral("impossible de copier sur un même répertoire")},
        {QStringLiteral("/"),
         QStringLiteral("Vous devez sélectionner un répertoire ou un disque autre que /")},
    };
    for (const auto &c : cases) {
        dialogs->asked.clear();
        fillEditor(source, c.to, QStringLiteral("*.*"), true);
        clickLancerSauvegarde();
        EXPECT_EQ(dialogs->asked, QStringList{c.message});
    }
    EXPECT_TRUE(history().isEmpty());
    EXPECT_FALSE(QFile::exists(archiveOf(source)));

    // Pressed again while the first file goes in: the job under way is not disturbed.
    dialogs->asked.clear();
    fillEditor(source, target, QStringLiteral("*.*"), true);
    // When the copied-files list gets its first row, the start is clicked again from inside the
    // running job.
    QObject::connect(window->copiedFilesPage()->ListView3->model(), &QAbstractItemModel::rowsInserted,
                     window.get(), [this] {
                         if (rowCount(window->copiedFilesPage()->ListView3) == 1)
                             clickLancerSauvegarde();
                     });
    clickLancerSauvegarde();
    // The second click only raises its message; the first job still ends with one history row and
    // all three entries.
    EXPECT_EQ(dialogs->asked, QStringList{QStringLiteral("une copie est en cours")});
    EXPECT_EQ(history().size(), 1);
    EXPECT_EQ(entriesOf(archiveOf(source)).size(), 3);
}

TEST_F(BackupJobTest, AMissingTargetOrSourceIsRecordedOnceAndAlertedWithoutTouchingTheArchive)
{
    start();
    // CheckBox_14 is turned on; each case hides the window first and expects it shown again after
    // the failure.
    window->optionsPage()->CheckBox_14->setChecked(true);
    const QString missing = work.path() + QStringLiteral("/absent");
    // An archive of an earlier backup of that source stays as it is.
    QFile earlier(archiveOf(missing));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("archive précédente");
    earlier.close();

    // In the log the target message has two blanks before the path, in history one; the source
    // message has one in both.
    const struct
    {
        QString from;
        QString to;
        QString row;
        QString line;
    } cases[] = {
        {source, missing, QStringLiteral("2|%1|Cible non présente %2|").arg(source, missing),
         QStringLiteral(" Erreur;%1;Cible non présente  %2;;;").arg(source, missing)},
        {missing, target, QStringLiteral("2|Source non présente %1|%2|").arg(missing, target),
         QStringLiteral(" Erreur;Source non présente %1;%2;;;").arg(missing, target)},
    };
    for (const auto &c : cases) {
        // Cleared before each case so history and log hold only that case's failure.
        Journal::ClearHistory(window->historyPage()->ListView1);
        QFile::remove(Journal::logFilePath(QDate::currentDate()));
        window->hide();
        fillEditor(c.from, c.to, QStringLiteral("*.*"), true);

        clickLancerSauvegarde();

        EXPECT_EQ(history(), QStringList{c.row + QStringLiteral("|")});
        EXPECT_EQ(log(), QStringList{c.line});
        EXPECT_TRUE(window->isVisible()) << "the window alert brings the window back";
        EXPECT_EQ(window->historyPage()->Edit12->text(), QStringLiteral("true"));
        EXPECT_TRUE(window->historyPage()->Edit3->text().isEmpty()) << "no job runs: no paths shown";
        EXPECT_TRUE(window->historyPage()->Edit4->text().isEmpty());
        // Neither case touches the earlier archive, and the existing source gets no archive of its
        // own.
        EXPECT_EQ(bytesOf(archiveOf(missing)), QByteArray("archive précédente"));
        EXPECT_FALSE(QFile::exists(archiveOf(source)));
    }
}

TEST_F(BackupJobTest, QueuedRequestsRunInOrderOneATickAndARefusalDoesNotStopTheNext)
{
    const QString second = work.path() + QStringLiteral("/deuxieme");
    QDir().mkpath(second);
    start();
    // A *.txt backup without subfolders, one refused for writing into its own source, and one of
    // an empty folder.
    enqueue(source + QLatin1Char('|') + target + QStringLiteral("|*.txt|0"));
    enqueue(source + QLatin1Char('|') + source + QStringLiteral("|*.*|1"));
    enqueue(second + QLatin1Char('|') + target + QStringLiteral("|*.*|"));
    // A tick while the job runs takes nothing from the queue.
    QList<int> queueDuringJob;
    // A tick from inside the running job must leave the queue at two, the count once the first
    // request was taken.
    QObject::connect(window->copiedFilesPage()->ListView3->model(), &QAbstractItemModel::rowsInserted,
                     window.get(), [&] {
                         tick();
                         queueDuringJob << window->historyPage()->ListBox3->count();
                     });

    tick();
    EXPECT_EQ(window->historyPage()->ListBox3->count(), 2);
    EXPECT_EQ(queueDuringJob, QList<int>({2}));
    EXPECT_EQ(entriesOf(archiveOf(source)), QStringList{stored(QStringLiteral("/a.txt"))});
    // The second tick takes the refused request: its message appears but no history row.
    tick();
    EXPECT_EQ(window->historyPage()->ListBox3->count(), 1);
    EXPECT_EQ(dialogs->asked, QStringList{QStringLiteral("impossible de copier sur un même répertoire")});
    tick();
    EXPECT_EQ(window->historyPage()->ListBox3->count(), 0);
    // An empty source still yields an archive that reads whole, with no file entries.
    EXPECT_EQ(entriesOf(archiveOf(second)), QStringList());
    // A tick on the empty queue starts nothing: history keeps only the two successful runs.
    tick();

    EXPECT_EQ(history(), QStringList({QStringLiteral("0|%1|%2|*.txt|non").arg(source, archiveOf(source)),
                                      QStringLiteral("0|%1|%2|*.*|oui").arg(second, archiveOf(second))}));
    expectIdleAfterJob();
}

TEST_F(BackupJobTest, ASpannedSetRefusalIsRecordedAndRetriedOnceWithAFreshArchive)
{
    start();
    // The e-mail, unset here, would add its own log line.
    window->optionsPage()->CheckBox_16->setChecked(false);
    const QString request = source + QLatin1Char('|') + target + QStringLiteral("|*.*|1");
    enqueue(request);
    // A first ordinary run makes the archive, so the next one updates an existing file.
    tick();
    const QString archive = archiveOf(source);
    ASSERT_TRUE(QFile::exists(archive));
    Journal::ClearHistory(window->historyPage()->ListView1);
    QFile::remove(Journal::logFilePath(QDate::currentDate()));

    // Only the first save-progress call of the next run throws the refusal.
    refuseNextWrites(1);

    enqueue(request);
    tick();
    // After the refusal the archive no longer exists, so the retry builds a fresh one.
    EXPECT_FALSE(QFile::exists(archive));
    // Two rows: the refusal with its advice, then the retry of source to target.
    EXPECT_EQ(history(),
              QStringList({QStringLiteral("2|Modification et analyse impossible|Décoché l'option "
                                          "Mise à jour fichiers||"),
                           QStringLiteral("2|Nouvelle tentative sur de %1|%2|*.*|").arg(source, target)}));
    // The first line names the item being handled when the write failed, and the backup it ended.
    const QStringList lines = log();
    ASSERT_EQ(lines.size(), 2);
    // Any text may come before the item's path, which must lie under source and be followed by
    // source and target.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^ Erreur F ;Cannot update an existing spanned disk set;[^;]*") +
                           QRegularExpression::escape(source) + QStringLiteral("/[^;]+;") +
                           QRegularExpression::escape(source) + QLatin1Char(';') +
                           QRegularExpression::escape(target) + QStringLiteral(";$"))
            .match(lines.at(0))
            .hasMatch())
        << lines.at(0).toStdString();
    EXPECT_EQ(lines.at(1), QStringLiteral(" Erreur;Modification et analyse impossible;;;;"));
    // The same request goes back into the queue once, and RetryUsed stays set.
    EXPECT_EQ(window->historyPage()->ListBox3->count(), 1);
    EXPECT_EQ(window->historyPage()->ListBox3->item(0)->text(), request);
    // The failed job no longer shows: "Lancer sauvegarde" is back and the tray names no job.
    EXPECT_FALSE(window->editorPage()->JvXPBar3->isHidden());
    EXPECT_TRUE(window->editorPage()->JvXPBar6->isHidden());
    EXPECT_FALSE(named<QToolButton>(*window, "SpeedButton9")->isEnabled());
    EXPECT_TRUE(window->trayIcon()->hint().startsWith(QStringLiteral("Kestrivane\n")))
        << window->trayIcon()->hint().toStdString();
    EXPECT_FALSE(window->trayIcon()->isAnimated());
    EXPECT_EQ(window->historyPage()->Edit12->text(), QStringLiteral("true"));
    EXPECT_TRUE(window->job().RetryUsed);

    // The retry writes a fresh archive of all three files and clears RetryUsed.
    tick();
    EXPECT_EQ(entriesOf(archive).size(), 3);
    EXPECT_FALSE(window->job().RetryUsed);
    expectIdleAfterJob();
}

TEST_F(BackupJobTest, ASecondRefusalBeforeAnyJobEndsIsRecordedButNotRetried)
{
    start();
    // Two refusals, so the first run and its retry both fail.
    refuseNextWrites(2);
    enqueue(source + QLatin1Char('|') + target + QStringLiteral("|*.*|1"));
    tick();
    ASSERT_EQ(window->historyPage()->ListBox3->count(), 1);
    // The retry fails too and nothing is queued again: three rows, one retry and two refusals.
    tick();

    EXPECT_EQ(window->historyPage()->ListBox3->count(), 0);
    const QStringList rows = history();
    EXPECT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.filter(QStringLiteral("Nouvelle tentative")).size(), 1);
    EXPECT_EQ(rows.filter(QStringLiteral("Modification et analyse impossible")).size(), 2);
    EXPECT_EQ(log().filter(QStringLiteral(" Erreur;Modification et analyse impossible;;;;")).size(), 2);
    EXPECT_EQ(window->historyPage()->Edit12->text(), QStringLiteral("true"));
    EXPECT_FALSE(QFile::exists(archiveOf(source)));
}

TEST_F(BackupJobTest, AStopWhileFilesAreListedOrCompressedEndsTheJobRecordedAsStopped)
{
    // With a.txt that makes seven *.txt files at the root, so a stop after the second leaves work
    // undone.
    for (int i = 0; i < 6; ++i)
        makeFile(QStringLiteral("f%1.txt").arg(i));
    start();
    const QString archive = archiveOf(source);
    const QString stoppedRow = QStringLiteral("1|%1|%2|*.txt|non").arg(source, archive);
    const QString stoppedLine = QStringLiteral(" Arrêt;%1;%2;*.txt;non;").arg(source, archive);

    // Listing: the user presses "Arrêter la sauvegarde" once two files are in.
    Backup::ArchiveEvents &events = window->job().archive().writer().events;
    const auto confirmed = events.confirmProcessItem;
    int added = 0;
    // The click is queued, so it arrives from the event loop during the job rather than inside the
    // writer's callback.
    events.confirmProcessItem = [&](const QString &name, Backup::ProcessType type) {
        confirmed(name, type);
        if (++added == 2)
            QMetaObject::invokeMethod(named<QToolButton>(*window, "SpeedButton9"), &QToolButton::click,
                                      Qt::QueuedConnection);
    };
    fillEditor(source, target, QStringLiteral("*.txt"), false);
    clickLancerSauvegarde();
    // Restored so the second run is not stopped while listing.
    events.confirmProcessItem = confirmed;
    // Two items were confirmed before the stop took effect, so the copied-files list holds two
    // rows.
    EXPECT_EQ(rowCount(window->copiedFilesPage()->ListView3), 2);
    EXPECT_EQ(history(), QStringList{stoppedRow});
    EXPECT_EQ(log(), QStringList{stoppedLine});
    expectIdleAfterJob();

    // Compressing, the long part: the stop is still offered and taken, by the menu this time.
    bool stopOffered = false;
    // On the first progress call of an item, records whether the stop button and JvXPBar6 are
    // offered, then stops through the menu.
    events.archiveItemProgress = [&, original = events.archiveItemProgress](const QString &name,
                                                                            int percent) {
        if (!stopOffered) {
            stopOffered = named<QToolButton>(*window, "SpeedButton9")->isEnabled() &&
                          !window->editorPage()->JvXPBar6->isHidden();
            window->mainMenu()->Arrterlacopie1->trigger();
        }
        original(name, percent);
    };
    fillEditor(source, target, QStringLiteral("*.txt"), false);
    clickLancerSauvegarde();
    EXPECT_TRUE(stopOffered);
    // Each stop gives image 1 in history and an Arrêt log line with the same fields as a finished
    // run.
    EXPECT_EQ(history(), QStringList({stoppedRow, stoppedRow}));
    EXPECT_EQ(log(), QStringList({stoppedLine, stoppedLine}));
    expectIdleAfterJob();
}

TEST_F(BackupJobTest, AFailureWhileNoJobRunsIsRecordedAndALogThatCannotBeWrittenIsDropped)
{
    start();
    window->optionsPage()->CheckBox_16->setChecked(true);
    // Edit3 and Edit4 are emptied first.
    window->historyPage()->Edit3->clear();
    window->historyPage()->Edit4->clear();
    // The day's log file cannot be written: a folder stands in its place.
    ASSERT_TRUE(QDir().mkpath(Journal::logFilePath(QDate::currentDate())));

    window->failures().report(QStringLiteral("disque plein"));

    // The failure still reaches history as image 2 with its text, and the pending error text is
    // the message followed by two blanks.
    EXPECT_EQ(history(), QStringList{QStringLiteral("2|disque plein|||")});
    EXPECT_EQ(window->alerts().pendingErrorText(), QStringLiteral("disque plein  "));
    EXPECT_EQ(window->historyPage()->Edit12->text(), QStringLiteral("true"));
    EXPECT_TRUE(window->historyPage()->ListBox3->count() == 0);
}

} // namespace

TEST_F(BackupJobTest, TheEndOfTheSessionStopsTheJobAtOnceAndKeepsThePreviousArchive)
{
    // Twenty more files, so the job still has files to add when the session ends after the first.
    for (int i = 0; i < 20; ++i)
        makeFile(QStringLiteral("f%1.txt").arg(i));
    start();
    fillEditor(source, target, QStringLiteral("*.*"), true);
    clickLancerSauvegarde();
    const QString archive = archiveOf(source);
    // The archive's bytes after a full run, compared once the interrupted run is over.
    const QByteArray before = bytesOf(archive);
    ASSERT_FALSE(before.isEmpty());
    makeFile(QStringLiteral("nouveau.txt"));

    // The session ends (SIGTERM, a logout) while the first file goes in.
    Backup::ArchiveEvents &events = window->job().archive().writer().events;
    const auto confirmed = events.confirmProcessItem;
    int added = 0;
    // endWithoutQuestion is called from inside the writer's callback, while the first file is
    // being confirmed.
    events.confirmProcessItem = [&](const QString &name, Backup::ProcessType type) {
        confirmed(name, type);
        if (++added == 1)
            window->endWithoutQuestion();
    };
    clickLancerSauvegarde();
    events.confirmProcessItem = confirmed;

    EXPECT_EQ(added, 1) << "no file goes in after the stop";
    // The archive is byte for byte the earlier one, although nouveau.txt was added to the source.
    EXPECT_EQ(bytesOf(archive), before);
    // The interrupted run is recorded as stopped, image 1, with its source, archive, filter and
    // oui.
    EXPECT_EQ(history().last(), QStringLiteral("1|%1|%2|*.*|oui").arg(source, archive));
    EXPECT_EQ(statusPanels(*window).at(2)->text(), QString()) << "nothing was copied into an archive";
    expectIdleAfterJob();
}

TEST_F(BackupJobTest, OldSettingsCheckTheArchiveAndTheGuardKeepsTheArchiveOfAnEmptiedSourceWithAnAlert)
{
    start();
    // The bare [Form1] settings leave verif_archive checked and versions_zip at 0.
    EXPECT_TRUE(window->optionsPage()->verif_archive->isChecked()) << "settings from before the option";
    EXPECT_EQ(window->optionsPage()->versions_zip->value(), 0);
    window->optionsPage()->CheckBox_14->setChecked(true);
    // A new archive each time: an update would keep the entries of removed files.
    window->optionsPage()->CheckBox_jour->setChecked(false);
    fillEditor(source, target, QStringLiteral("*.*"), true);
    clickLancerSauvegarde();
    const QString archive = archiveOf(source);
    const QByteArray previous = bytesOf(archive);
    ASSERT_FALSE(previous.isEmpty());
    // Every file is removed, so the next backup would replace an archive of three files with an
    // empty one.
    for (const char *name : {"a.txt", "b.doc", "sous/c.txt"})
        QFile::remove(source + QLatin1Char('/') + QString::fromLatin1(name));
    Journal::ClearHistory(window->historyPage()->ListView1);
    window->hide();

    clickLancerSauvegarde();

    // One kept version of the archive exists, holding the previous bytes.
    const QList<Backup::ArchiveVersion> versions = Backup::versionsOf(archive);
    ASSERT_EQ(versions.size(), 1);
    EXPECT_EQ(bytesOf(versions.at(0).path), previous);
    const QStringList rows = history();
    ASSERT_EQ(rows.size(), 2) << rows.join(u'\n').toStdString();
    // The alert row counts 3 of the archive's 3 files gone and 0 changed, and comes before the
    // backup's own row.
    EXPECT_TRUE(
        rows.at(0).startsWith(QStringLiteral("2|Sauvegarde de %1 : sur les 3 fichiers de l'archive %2, 3 "
                                             "ont disparu de la source et 0 ont changé")
                                  .arg(source, archive)))
        << rows.at(0).toStdString();
    EXPECT_TRUE(rows.at(1).startsWith(QStringLiteral("0|%1|").arg(source))) << rows.at(1).toStdString();
    EXPECT_TRUE(window->isVisible()) << "the window alert brings the window back";
    expectIdleAfterJob();
}
