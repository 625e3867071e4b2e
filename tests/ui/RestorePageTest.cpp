// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/restore/RestorePage.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "backup/ArchiveVersions.h"
#include "backup/BackupArchive.h"
#include "core/ArchiveName.h"
#include "support/HomeTree.h"
#include "support/QtPrinters.h"
#include "support/RawNames.h"
#include "ui/ConnectionPromptFixture.h"
#include "ui/EditorPage.h"
#include "ui/HeaderToolbar.h"
#include "ui/HistoryPage.h"
#include "ui/OptionsPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/TaskPaneBar.h"
#include "ui/restore/ArchiveTreeModel.h"
#include "ui/restore/ConflictQuestion.h"

namespace {

constexpr int kWaitMs = 120000;

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The window's restore page, driven as a person would: the mouse and the keys on its controls,
// the file and folder dialogs answered by the script.
class RestorePageTest : public ConnectionPromptTest
{
protected:
    RestorePageTest()
    {
        source = home.path() + QStringLiteral("/maison");
        target = home.path() + QStringLiteral("/cle");
        restored = home.path() + QStringLiteral("/rendu");
        QDir().mkpath(target);
    }

    Ui::RestorePage &page() { return *window->restorePage(); }

    QString archive() const { return target + QLatin1Char('/') + Core::ZipArchiveName(source); }

    // The editor's backup of source into target, as "Sauvegarder" runs it.
    void backUp()
    {
        Ui::EditorPage &editor = *window->editorPage();
        editor.Edit13->setText(source);
        editor.Edit14->setText(target);
        editor.JvXPBar3->header()->click();
        ASSERT_TRUE(QFile::exists(archive()));
    }

    bool waitIdle()
    {
        return QTest::qWaitFor([this] { return !page().busy(); }, kWaitMs);
    }

    // Opens an archive through "Autre archive…" and its file dialog.
    void openByDialog(const QString &path)
    {
        window->toolbar()->restoreButton->click();
        dialogs->files = {path};
        QTest::mouseClick(page().chooseFile, Qt::LeftButton);
        ASSERT_TRUE(waitIdle());
    }

    // Ticks the top row with the space bar, as the tree's tick boxes take it.
    void tickTopRow()
    {
        QTreeView *tree = page().tree;
        ASSERT_TRUE(tree->isEnabled());
        tree->setFocus();
        tree->setCurrentIndex(tree->model()->index(0, 0));
        QTest::keyClick(tree, Qt::Key_Space);
        ASSERT_EQ(tree->model()->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    }

    // Into a folder picked with "Parcourir…", then "Restaurer la sélection".
    void restoreInto(const QString &folder)
    {
        QTest::mouseClick(page().toFolder, Qt::LeftButton);
        dialogs->folders = {folder};
        QTest::mouseClick(page().browse, Qt::LeftButton);
        ASSERT_EQ(page().folder->text(), folder);
        ASSERT_TRUE(page().start->isEnabled());
        QTest::mouseClick(page().start, Qt::LeftButton);
    }

    QString reportLine() const
    {
        return window->restorePage()->report->count() ? window->restorePage()->report->item(0)->text()
                                                      : QString();
    }

    QString source;
    QString target;
    QString restored;
};

TEST_F(RestorePageTest, ABackupComesBackThroughThePageWithItsContentsModesAndTimes)
{
    ASSERT_EQ(RawNames::runPython(HomeTree::kMake, {source, QStringLiteral("8388608")}), QByteArray());
    const RawNames::RemovedAtEnd removedSource(source);
    const RawNames::RemovedAtEnd removedCopy(restored);
    startWithLines({scheduleLine(source, target)});
    named<QTimer>(*window, "Timer2")->stop();
    backUp();

    // From the history row's menu: the page, coloured in the toolbar, reading the row's archive.
    QTreeView *history = window->historyPage()->ListView1;
    ASSERT_EQ(history->model()->rowCount(), 1);
    history->setCurrentIndex(history->model()->index(0, 0));
    auto *fromHistory = window->findChild<QAction *>(QStringLiteral("historyRestore"));
    ASSERT_NE(fromHistory, nullptr);
    emit window->historyPage()->historyMenu->aboutToShow();
    ASSERT_TRUE(fromHistory->isEnabled());
    fromHistory->trigger();
    EXPECT_EQ(window->pages()->currentWidget(), &page());
    EXPECT_TRUE(window->toolbar()->isColoured(window->toolbar()->restoreButton));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(page().archives->currentData().toString(), archive());
    EXPECT_TRUE(page().report->isHidden());
    // The settings file, read at the start, leaves the choice of destination as the page makes it.
    EXPECT_TRUE(page().toOriginal->isChecked());
    EXPECT_FALSE(page().folder->isEnabled());

    // The tree opens down to the backed-up folder, whose files and folders show with their sizes.
    const Ui::ArchiveTreeModel &model = page().model();
    const QModelIndex top = model.index(0, 0);
    ASSERT_TRUE(top.isValid());
    EXPECT_TRUE(page().tree->isExpanded(top));
    EXPECT_TRUE(page().contents->text().startsWith(QStringLiteral("6 fichiers")))
        << page().contents->text().toStdString();

    tickTopRow();
    EXPECT_TRUE(page().contents->text().contains(QStringLiteral("6 fichiers choisis")))
        << page().contents->text().toStdString();
    restoreInto(restored);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(reportLine(), QStringLiteral("Restaurés : 6, ignorés : 0, en échec : 0"));
    EXPECT_EQ(page().progress->value(), page().progress->maximum());
    EXPECT_EQ(RawNames::runPython(HomeTree::kCompare, {source, restored + source}), QByteArray("6\n"));

    // A line's row offers its archive too.
    window->toolbar()->JvTransparentButton4->click();
    QTreeWidget *lines = window->scheduleListPage()->ListView2;
    lines->setCurrentItem(lines->topLevelItem(0));
    auto *fromList = window->findChild<QAction *>(QStringLiteral("listRestore"));
    ASSERT_NE(fromList, nullptr);
    fromList->trigger();
    EXPECT_EQ(window->pages()->currentWidget(), &page());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(page().archives->currentData().toString(), archive());
}

// Three files of an archive, each already at the destination with other contents.
const QString kThreeFiles = QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for name in ('d/a.txt', 'd/b.txt', 'd/c.txt'):
        z.writestr(name, b'archive ' + name.encode())
)");

TEST_F(RestorePageTest, TheVersionsKeptBesideAnArchiveAreOfferedNewestFirst)
{
    write(source + QStringLiteral("/lettre.txt"), "Madame,\n");
    startWithLines({});
    named<QTimer>(*window, "Timer2")->stop();
    backUp();
    const QString older = Backup::versionPath(archive(), QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    const QString newer = Backup::versionPath(archive(), QDateTime(QDate(2026, 11, 2), QTime(18, 5)));
    for (const QString &version : {older, newer})
        ASSERT_TRUE(QFile::copy(archive(), version));
    openByDialog(archive());

    QStringList offered;
    for (int row = 0; row < page().archives->count(); ++row)
        offered << page().archives->itemData(row).toString();
    EXPECT_EQ(offered, QStringList({archive(), newer, older}));
    // A version opens as any archive does, chosen with the keys.
    page().archives->setFocus();
    for (int step = 0; step < 2; ++step) {
        QTest::keyClick(page().archives, Qt::Key_Down);
        ASSERT_TRUE(waitIdle());
    }
    EXPECT_EQ(page().archives->currentData().toString(), older);
    EXPECT_TRUE(page().tree->isEnabled());
}

TEST_F(RestorePageTest, AFileAlreadyThereIsAskedAboutOnceForAllWhenSaidSo)
{
    const QString path = home.path() + QStringLiteral("/trois.zip");
    ASSERT_EQ(RawNames::runPython(kThreeFiles, {path}), QByteArray());
    for (const char *name : {"a", "b", "c"})
        write(restored + QStringLiteral("/d/%1.txt").arg(QLatin1String(name)), "ici");
    start();
    named<QTimer>(*window, "Timer2")->stop();
    openByDialog(path);
    EXPECT_EQ(dialogs->openStarts.size(), 1);

    // Each question is answered by its button once it is on screen.
    QStringList asked;
    const auto answer = [&](QPushButton *Ui::ConflictQuestion::*button, bool forAll) {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return page().question() && page().question()->isVisible(); }, kWaitMs));
        Ui::ConflictQuestion *question = page().question();
        asked.append(question->findChildren<QLabel *>().value(0)->text());
        question->sameForAll->setChecked(forAll);
        const QPointer<Ui::ConflictQuestion> shown(question);
        QTest::mouseClick(question->*button, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, kWaitMs));
    };

    // a: replaced; b: both kept, and so for the rest without asking again.
    tickTopRow();
    restoreInto(restored);
    answer(&Ui::ConflictQuestion::replace, false);
    answer(&Ui::ConflictQuestion::keepBoth, true);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.value(0).contains(restored + QStringLiteral("/d/a.txt")))
        << asked.value(0).toStdString();
    EXPECT_EQ(reportLine(), QStringLiteral("Restaurés : 3, ignorés : 0, en échec : 0"));
    EXPECT_EQ(contentOf(restored + QStringLiteral("/d/a.txt")), QByteArray("archive d/a.txt"));
    for (const char *name : {"b", "c"}) {
        EXPECT_EQ(contentOf(restored + QStringLiteral("/d/%1.txt").arg(QLatin1String(name))),
                  QByteArray("ici"));
        EXPECT_EQ(contentOf(restored + QStringLiteral("/d/%1 (2).txt").arg(QLatin1String(name))),
                  QByteArray("archive d/") + name + ".txt");
    }

    // Again: skipped, all of them on the first answer; nothing changes.
    QTest::mouseClick(page().start, Qt::LeftButton);
    answer(&Ui::ConflictQuestion::skip, true);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(reportLine(), QStringLiteral("Restaurés : 0, ignorés : 3, en échec : 0"));
    EXPECT_EQ(QDir(restored + QStringLiteral("/d")).entryList(QDir::Files).size(), 5);
}

// A large file that takes a while to come back: deflated, it is small in the archive.
const QString kLargeFile = QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    with z.open('grand/donnees.bin', 'w', force_zip64=True) as f:
        block = bytes(range(1, 256)) * 4096
        for _ in range(512):
            f.write(block)
)");

TEST_F(RestorePageTest, AStopLeavesNoHalfWrittenFile)
{
    const QString path = home.path() + QStringLiteral("/grand.zip");
    ASSERT_EQ(RawNames::runPython(kLargeFile, {path}), QByteArray());
    start();
    named<QTimer>(*window, "Timer2")->stop();
    openByDialog(path);
    tickTopRow();
    restoreInto(restored);
    // Stopped as soon as the bar moves: well before the half-gigabyte is written.
    ASSERT_TRUE(QTest::qWaitFor([this] { return page().progress->value() > 0; }, kWaitMs));
    EXPECT_TRUE(page().busy());
    QTest::mouseClick(page().stop, Qt::LeftButton);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(reportLine(), QStringLiteral("Restauration arrêtée. Restaurés : 0, ignorés : 0, en échec : 0"));
    EXPECT_LT(page().progress->value(), page().progress->maximum());
    QStringList files;
    for (QDirIterator it(restored, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();)
        files.append(it.next());
    EXPECT_TRUE(files.isEmpty()) << files.join(QLatin1Char(' ')).toStdString();
}

// A folder of more files than one batch of rows, and a few names to find.
const QString kManyFiles = QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    for i in range(2500):
        z.writestr('beaucoup/f%04d.txt' % i, b'x')
    z.writestr('autre/Lettre.TXT', b'lettre')
    z.writestr('autre/sous/lettre-2.txt', b'lettre 2')
)");

TEST_F(RestorePageTest, ABigFolderComesInBatchesAndASearchFindsNamesWhateverTheirCase)
{
    const QString path = home.path() + QStringLiteral("/beaucoup.zip");
    ASSERT_EQ(RawNames::runPython(kManyFiles, {path}), QByteArray());
    start();
    named<QTimer>(*window, "Timer2")->stop();
    openByDialog(path);
    Ui::ArchiveTreeModel &model = page().model();
    QTreeView *tree = page().tree;
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("autre"));
    const QModelIndex many = model.index(1, 0);
    EXPECT_EQ(many.data().toString(), QStringLiteral("beaucoup"));
    tree->expand(many);
    QCoreApplication::processEvents();
    // A batch or two, as many as the view asks to fill itself; not the whole folder.
    EXPECT_GE(model.rowCount(many), Ui::ArchiveTreeModel::kBatch);
    EXPECT_LT(model.rowCount(many), 2500);
    EXPECT_TRUE(model.canFetchMore(many));
    EXPECT_EQ(model.index(0, 0, many).data().toString(), QStringLiteral("f0000.txt"));

    // Ticking the folder ticks its 2500 files, those not shown yet among them.
    tree->setCurrentIndex(many);
    QTest::keyClick(tree, Qt::Key_Space);
    EXPECT_TRUE(
        page().contents->text().contains(QLocale().toString(2500) + QStringLiteral(" fichiers choisis")))
        << page().contents->text().toStdString();

    page().search->setText(QStringLiteral("lettre"));
    // The search runs once the typing pauses; its rows are paths.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model.index(0, 0).data().toString().contains(QLatin1Char('/')); }, 5000));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("autre/Lettre.TXT"));
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("autre/sous/lettre-2.txt"));
    EXPECT_TRUE(page().contents->text().contains(QStringLiteral("2 résultats")))
        << page().contents->text().toStdString();
    page().search->clear();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return model.rowCount() == 2 && model.index(0, 0).data().toString() == QStringLiteral("autre");
        },
        5000));
}

TEST_F(RestorePageTest, AnEncryptedArchiveOpensWithTheStoredPasswordOrAsksForIt)
{
    write(source + QStringLiteral("/secret.txt"), QByteArray("confidentiel ").repeated(100));
    startWithLines({scheduleLine(source, target)});
    named<QTimer>(*window, "Timer2")->stop();
    for (const bool classic : {true, false}) {
        SCOPED_TRACE(classic ? "PKWARE" : "AES-256");
        QFile::remove(archive());
        window->optionsPage()->mot_passe_zip->setText(QStringLiteral("mot de passe"));
        window->optionsPage()->chiffrement_classique->setChecked(classic);
        backUp();

        // With the password of the options, nothing is asked.
        openByDialog(archive());
        EXPECT_TRUE(page().password->isHidden());
        EXPECT_TRUE(page().start->isEnabled());

        // Another password in the options: the page asks, and refuses a wrong one.
        window->optionsPage()->mot_passe_zip->setText(QStringLiteral("autre"));
        openByDialog(archive());
        ASSERT_FALSE(page().password->isHidden());
        EXPECT_FALSE(page().start->isEnabled());
        QTest::keyClicks(page().password, QStringLiteral("faux"));
        QTest::mouseClick(page().openButton, Qt::LeftButton);
        EXPECT_TRUE(page().status->text().startsWith(QStringLiteral("Mot de passe incorrect.")));
        EXPECT_FALSE(page().start->isEnabled());
        page().password->clear();
        QTest::keyClicks(page().password, QStringLiteral("mot de passe"));
        QTest::keyClick(page().password, Qt::Key_Return);
        EXPECT_TRUE(page().password->isHidden());

        const QString into = restored + (classic ? QStringLiteral("-pkware") : QStringLiteral("-aes"));
        tickTopRow();
        restoreInto(into);
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(reportLine(), QStringLiteral("Restaurés : 1, ignorés : 0, en échec : 0"));
        EXPECT_EQ(contentOf(into + source + QStringLiteral("/secret.txt")),
                  QByteArray("confidentiel ").repeated(100));
    }
}

} // namespace
