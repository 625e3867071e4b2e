#include "journal/ListViews.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "journal/ShownRows.h"

namespace Journal {

namespace {

// A column width, or 0 for one that fits its content.
struct Column
{
    QString caption;
    int width;
};

void setUpColumns(QTreeWidget *list, const QList<Column> &columns)
{
    QStringList captions;
    for (const Column &column : columns)
        captions << column.caption;
    list->setColumnCount(int(columns.size()));
    list->setHeaderLabels(captions);
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    list->header()->setStretchLastSection(false);
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].width > 0) {
            list->header()->setSectionResizeMode(i, QHeaderView::Interactive);
            list->setColumnWidth(i, columns[i].width);
        } else {
            list->header()->setSectionResizeMode(i, QHeaderView::ResizeToContents);
        }
    }
    // Grid lines of the report view.
    list->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid palette(midlight); "
                                       "border-bottom: 1px solid palette(midlight); }"));
}

QTreeWidgetItem *makeRow(const QTreeWidget *list, const QList<QIcon> &images, int image,
                         const QStringList &columns)
{
    auto *item = new QTreeWidgetItem;
    item->setData(0, Qt::UserRole, image);
    if (image >= 0 && image < images.size())
        item->setIcon(0, images.at(image));
    for (int i = 0; i < columns.size() && i + 1 < list->columnCount(); ++i)
        item->setText(i + 1, columns.at(i));
    return item;
}

void addRow(QTreeWidget *list, const QList<QIcon> &images, int image, const QStringList &columns)
{
    QTreeWidgetItem *item = makeRow(list, images, image, columns);
    list->addTopLevelItem(item);
    list->scrollToItem(item);
}

} // namespace

void SetUpHistoryColumns(QTreeWidget *ListView1)
{
    setUpColumns(ListView1, {{QString(), 32},
                             {QStringLiteral("Heures"), 60},
                             {QStringLiteral("Source"), 0},
                             {QStringLiteral("Périphérique de stockage USB"), 0},
                             {QStringLiteral("Filtre"), 35},
                             {QStringLiteral("Sous répertoires"), 44}});
}

void SetUpCopiedFilesColumns(QTreeWidget *ListView3)
{
    setUpColumns(ListView3, {{QString(), 30},
                             {QStringLiteral("N°"), 40},
                             {QStringLiteral("Source"), 0},
                             {QStringLiteral("Périphériques de stockage USB"), 0},
                             {QStringLiteral("Informations"), 150},
                             {QString(), 0}});
}

void AddHistoryRow(QTreeWidget *ListView1, const QList<QIcon> &images, const HistoryRow &row)
{
    addRow(ListView1, images, row.image, row.columns);
}

void AddHistoryRows(QTreeWidget *ListView1, const QList<QIcon> &images, const QList<HistoryRow> &rows)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const HistoryRow &row : rows)
        items.append(makeRow(ListView1, images, row.image, row.columns));
    if (items.isEmpty())
        return;
    ListView1->addTopLevelItems(items);
    ListView1->scrollToItem(items.last());
}

void AddCopiedFileRow(QTreeWidget *ListView3, const QList<QIcon> &images, const CopiedFileRow &row)
{
    addRow(ListView3, images, row.image, {row.number, row.source, row.device, row.information, row.code});
}

QString ArchiveOfHistoryRow(const QTreeWidgetItem *row)
{
    if (!row)
        return {};
    const int image = row->data(0, Qt::UserRole).toInt();
    if (image != HistoryImage::BackupDone && image != HistoryImage::BackupStopped)
        return {};
    // Périphérique de stockage USB: the target folder and the archive's name.
    return row->text(3);
}

void ClearHistory(QTreeWidget *ListView1)
{
    ListView1->clear();
}

void SpeedButton13Click(QTreeWidget *ListView3)
{
    ListView3->clear();
}

ListViewsSink::ListViewsSink(QTreeWidget *ListView1, QList<QIcon> images1, QTreeWidget *ListView3,
                             QList<QIcon> images3, Core::MessageLabels texts)
    : m_history(ListView1)
    , m_historyImages(std::move(images1))
    , m_copiedFiles(ListView3)
    , m_copiedFileImages(std::move(images3))
    , m_texts(std::move(texts))
{
}

void ListViewsSink::addHistoryRow(const HistoryRow &row)
{
    AddHistoryRow(m_history, m_historyImages, {row.image, ShownFields(row.columns, m_texts)});
}

void ListViewsSink::addCopiedFileRow(const CopiedFileRow &row)
{
    AddCopiedFileRow(m_copiedFiles, m_copiedFileImages, row);
}

} // namespace Journal
