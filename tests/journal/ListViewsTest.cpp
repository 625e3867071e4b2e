// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/ListViews.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QPixmap>
#include <QTest>
#include <QTreeView>

#include "journal/ShownRows.h"
#include "support/QtPrinters.h"

using namespace Journal;

namespace {

// The texts of a row after its image.
QStringList texts(const QAbstractItemModel &model, int row)
{
    // Column 0 holds the row's image, so the loop starts at 1 and reads each later cell's display
    // text; an empty cell gives an empty string.
    QStringList list;
    for (int i = 1; i < model.columnCount(); ++i)
        list << model.index(row, i).data().toString();
    return list;
}

// Makes count distinct 16 by 16 icons, each filled with a hue 30 degrees past the one before, so
// every image index up to count - 1 has a non-null icon; with 8 images the hues run from 0 to 210.
QList<QIcon> images(int count)
{
    QList<QIcon> list;
    for (int i = 0; i < count; ++i) {
        QPixmap pixmap(16, 16);
        pixmap.fill(QColor::fromHsv(i * 30, 255, 255));
        list << QIcon(pixmap);
    }
    return list;
}

} // namespace

TEST(ListViews, RowsGoToTheirColumnsWithTheirImages)
{
    QTreeView ListView1;
    QTreeView ListView3;
    // The history list gets 6 images and the copied-files list 8; the checks below show each list
    // has its own header texts and column count, 7 and 6, with column 0 kept for the image.
    RowsModel &history = *setUpHistoryList(&ListView1, images(6));
    RowsModel &copied = *setUpCopiedFilesList(&ListView3, images(8));
    EXPECT_EQ(history.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Périphérique de stockage USB"));
    EXPECT_EQ(history.columnCount(), 7);
    EXPECT_EQ(copied.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("N°"));
    EXPECT_EQ(copied.columnCount(), 6);

    // The sink sends each kind of row to its own model, in the order the rows are added.
    ListViewsSink sink(history, copied);
    sink.addHistoryRow(
        HistoryRows::targetMissing(QTime(8, 0, 0), QStringLiteral("/src"), QStringLiteral("/cible")));
    sink.addHistoryRow(HistoryRows::backupDone(QTime(8, 1, 0), "/src", "/cible/_src.zip", "*.*", false));
    sink.addCopiedFileRow({6, "12", "src/a.doc", QString(), QStringLiteral("Erreur à l'ouverture"), "32"});

    ASSERT_EQ(history.rowCount(), 2);
    // UserRole holds the row's image index, 2 for a missing target, and DecorationRole gives a
    // non-null icon for it.
    EXPECT_EQ(history.index(0, 0).data(Qt::UserRole).toInt(), 2);
    EXPECT_FALSE(history.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    // Once image texts are set from the default labels, each image index maps to a word given both
    // as accessible text and as tooltip.
    history.setImageTexts(historyMarks(Core::MessageLabels()));
    EXPECT_EQ(history.index(0, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Échec"))
        << "a mark is read, not only seen";
    EXPECT_EQ(history.index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Réussie"));
    // A row added now is of today: its day shows before its time.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy "));
    // A missing target puts its message in the third text column and leaves the pattern, subfolder
    // and last columns empty; a finished backup with subfolders off shows "non".
    EXPECT_EQ(texts(history, 0),
              (QStringList{today + "08:00:00", "/src", "Cible non présente /cible", "", "", ""}));
    EXPECT_EQ(texts(history, 1),
              (QStringList{today + "08:01:00", "/src", "/cible/_src.zip", "*.*", "non", ""}));
    // The archive path is read from the third column of a finished backup; an error row in the
    // same column gives an empty string.
    EXPECT_EQ(archiveOfHistoryRow(history.index(1, 2)), QStringLiteral("/cible/_src.zip"));
    EXPECT_TRUE(archiveOfHistoryRow(history.index(0, 2)).isEmpty()) << "an error names no archive";
    ASSERT_EQ(copied.rowCount(), 1);
    EXPECT_EQ(copied.index(0, 0).data(Qt::UserRole).toInt(), 6);
    EXPECT_EQ(texts(copied, 0),
              (QStringList{"12", "src/a.doc", "", QStringLiteral("Erreur à l'ouverture"), "32"}));

    // Each "Vider la liste" empties its own list only.
    ClearHistory(&ListView1);
    // Clearing the history view leaves the copied-files model untouched.
    EXPECT_EQ(history.rowCount(), 0);
    EXPECT_EQ(copied.rowCount(), 1);
    SpeedButton13Click(&ListView3);
    EXPECT_EQ(copied.rowCount(), 0);
}

TEST(ListViews, WhileAJobRunsRowsShowInBatchesAndAllOfThemAtItsEnd)
{
    QTreeView ListView3;
    RowsModel &copied = *setUpCopiedFilesList(&ListView3, images(8));
    QList<int> insertedCounts;
    // Records the size of each block of inserted rows, so the batching pattern can be checked.
    QObject::connect(&copied, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex &, int first, int last) { insertedCounts << last - first + 1; });

    // With batching on, the first row is inserted at once and the others are held until the batch
    // timer fires; waiting twice kBatchInterval gives that timer room to run.
    copied.setBatching(true);
    for (int i = 0; i < 1000; ++i)
        copied.append({7, {QString::number(i + 1), QStringLiteral("f%1").arg(i)}});
    EXPECT_EQ(copied.rowCount(), 1) << "the first row shows at once, the others wait for their batch";
    QTest::qWait(2 * RowsModel::kBatchInterval);
    EXPECT_EQ(copied.rowCount(), 1000) << "the batch's timer shows what waits";
    copied.append({7, {QStringLiteral("1001"), QStringLiteral("dernier")}});
    // Turning batching off inserts the one row still held, so the 1001 rows arrive in blocks of 1,
    // 999 and 1.
    copied.setBatching(false);
    EXPECT_EQ(copied.rowCount(), 1001) << "the end of the job shows every row";
    EXPECT_EQ(insertedCounts, (QList<int>{1, 999, 1}));
    // Row 1000 is the last one appended, and column 2 is its second text because column 0 is the
    // image.
    EXPECT_EQ(copied.index(1000, 2).data().toString(), QStringLiteral("dernier"));

    // Outside a job, a row shows at once.
    copied.append({6, {QStringLiteral("1"), QStringLiteral("seul")}});
    EXPECT_EQ(copied.rowCount(), 1002);
}

TEST(ListViews, HistoryRowsOfEveryKind)
{
    // Each builder fills only the columns it needs, with no padding: a missing source has three
    // columns and an error has four.
    const QTime t(10, 0, 0);
    EXPECT_EQ(HistoryRows::sourceMissing(t, "/src", "/cible").columns,
              (QStringList{"10:00:00", "Source non présente /src", "/cible"}));
    EXPECT_EQ(HistoryRows::networkHostNotConnected(t, "//pc/d", "/cible").columns,
              (QStringList{"10:00:00", "//pc/d", "Ordinateur Réseau non connecté.../cible"}));
    // The boolean of error() adds the advice to uncheck the file-update option in the third
    // column; false leaves that column empty.
    EXPECT_EQ(HistoryRows::error(t, "Modification et analyse impossible", true).columns,
              (QStringList{"10:00:00", "Modification et analyse impossible",
                           "Décoché l'option Mise à jour fichiers", ""}));
    EXPECT_EQ(HistoryRows::error(t, "disque plein", false).columns,
              (QStringList{"10:00:00", "disque plein", "", ""}));
    EXPECT_EQ(HistoryRows::retryQueued(t, "/src", "/cible", "*.*").columns,
              (QStringList{"10:00:00", "Nouvelle tentative sur de /src", "/cible", "*.*"}));
    // A queued retry uses image index 2, the same index the missing-target row carries.
    EXPECT_EQ(HistoryRows::retryQueued(t, "/src", "/cible", "*.*").image, 2);
}
