#include "journal/ListViews.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QTreeWidget>

#include "support/QtPrinters.h"

using namespace Journal;

namespace {

QStringList texts(const QTreeWidgetItem *item)
{
    QStringList list;
    for (int i = 1; i < item->treeWidget()->columnCount(); ++i)
        list << item->text(i);
    return list;
}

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
    QTreeWidget ListView1;
    QTreeWidget ListView3;
    SetUpHistoryColumns(&ListView1);
    SetUpCopiedFilesColumns(&ListView3);
    EXPECT_EQ(ListView1.headerItem()->text(3), QStringLiteral("Périphérique de stockage USB"));
    EXPECT_EQ(ListView1.columnCount(), 6);
    EXPECT_EQ(ListView3.headerItem()->text(1), QStringLiteral("N°"));
    EXPECT_EQ(ListView3.columnCount(), 6);

    ListViewsSink sink(&ListView1, images(6), &ListView3, images(8));
    sink.addHistoryRow(
        HistoryRows::TargetMissing(QTime(8, 0, 0), QStringLiteral("/src"), QStringLiteral("/cible")));
    sink.addHistoryRow(HistoryRows::BackupDone(QTime(8, 1, 0), "/src", "/cible/_src.zip", "*.*", false));
    sink.addCopiedFileRow({6, "12", "src/a.doc", QString(), QStringLiteral("Erreur à l'ouverture"), "32"});

    ASSERT_EQ(ListView1.topLevelItemCount(), 2);
    const QTreeWidgetItem *missing = ListView1.topLevelItem(0);
    EXPECT_EQ(missing->data(0, Qt::UserRole).toInt(), 2);
    EXPECT_FALSE(missing->icon(0).isNull());
    EXPECT_EQ(texts(missing), (QStringList{"08:00:00", "/src", "Cible non présente /cible", "", ""}));
    EXPECT_EQ(texts(ListView1.topLevelItem(1)),
              (QStringList{"08:01:00", "/src", "/cible/_src.zip", "*.*", "non"}));
    ASSERT_EQ(ListView3.topLevelItemCount(), 1);
    EXPECT_EQ(ListView3.topLevelItem(0)->data(0, Qt::UserRole).toInt(), 6);
    EXPECT_EQ(texts(ListView3.topLevelItem(0)),
              (QStringList{"12", "src/a.doc", "", QStringLiteral("Erreur à l'ouverture"), "32"}));

    // Each "Vider la liste" empties its own list only.
    ClearHistory(&ListView1);
    EXPECT_EQ(ListView1.topLevelItemCount(), 0);
    EXPECT_EQ(ListView3.topLevelItemCount(), 1);
    SpeedButton13Click(&ListView3);
    EXPECT_EQ(ListView3.topLevelItemCount(), 0);
}

TEST(ListViews, HistoryRowsOfEveryKind)
{
    const QTime t(10, 0, 0);
    EXPECT_EQ(HistoryRows::SourceMissing(t, "/src", "/cible").columns,
              (QStringList{"10:00:00", "Source non présente /src", "/cible"}));
    EXPECT_EQ(HistoryRows::NetworkHostNotConnected(t, "//pc/d", "/cible").columns,
              (QStringList{"10:00:00", "//pc/d", "Ordinateur Réseau non connecté.../cible"}));
    EXPECT_EQ(HistoryRows::Error(t, "Modification et analyse impossible", true).columns,
              (QStringList{"10:00:00", "Modification et analyse impossible",
                           "Décoché l'option Mise à jour fichiers", ""}));
    EXPECT_EQ(HistoryRows::Error(t, "disque plein", false).columns,
              (QStringList{"10:00:00", "disque plein", "", ""}));
    EXPECT_EQ(HistoryRows::RetryQueued(t, "/src", "/cible", "*.*").columns,
              (QStringList{"10:00:00", "Nouvelle tentative sur de /src", "/cible", "*.*"}));
    EXPECT_EQ(HistoryRows::RetryQueued(t, "/src", "/cible", "*.*").image, 2);
}
