// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/ListViews.h"

#include <QDate>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include "journal/ShownRows.h"

namespace Journal {

namespace {

// A column width, or 0 for one that fits its content.
struct Column
{
    QString caption;
    int width;
};

RowsModel *setUpList(QTreeView *list, const QList<Column> &columns, const QList<QIcon> &images)
{
    QStringList captions;
    for (const Column &column : columns)
        captions << column.caption;
    auto *model = new RowsModel(captions, images, list);
    list->setModel(model);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *header = list->header();
    header->setStretchLastSection(false);
    // A column fitted to its content measures the rows in view only, not every row of the list; one
    // long message does not push the other columns out of the window (its tooltip shows it whole).
    header->setResizeContentsPrecision(0);
    header->setMaximumSectionSize(
        qMax(200, list->screen() ? list->screen()->availableSize().width() / 3 : 400));
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].width > 0) {
            header->setSectionResizeMode(i, QHeaderView::Interactive);
            list->setColumnWidth(i, columns[i].width);
        } else {
            header->setSectionResizeMode(i, QHeaderView::ResizeToContents);
        }
    }
    // Grid lines of the report view; a selected row keeps the theme's colours of a selection, which a
    // style sheet on the items would otherwise drop (white text on a pale row).
    list->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid palette(midlight); "
                                       "border-bottom: 1px solid palette(midlight); }"
                                       "QTreeView::item:selected { color: palette(highlighted-text); "
                                       "background: palette(highlight); }"));
    // New rows come at the end, and show.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list, [list] { list->scrollToBottom(); });
    return model;
}

} // namespace

RowsModel *setUpHistoryList(QTreeView *ListView1, const QList<QIcon> &images)
{
    return setUpList(ListView1,
                     {{QString(), 32},
                      {QStringLiteral("Date et heure"), 0},
                      {QStringLiteral("Source"), 0},
                      {QStringLiteral("Périphérique de stockage USB"), 0},
                      {QStringLiteral("Filtre"), 35},
                      {QStringLiteral("Sous répertoires"), 44},
                      {QStringLiteral("Remarques"), 0}},
                     images);
}

RowsModel *setUpCopiedFilesList(QTreeView *ListView3, const QList<QIcon> &images)
{
    return setUpList(ListView3,
                     {{QString(), 30},
                      {QStringLiteral("N°"), 40},
                      {QStringLiteral("Source"), 0},
                      {QStringLiteral("Périphériques de stockage USB"), 0},
                      {QStringLiteral("Informations"), 150},
                      {QString(), 0}},
                     images);
}

RowsModel *rowsOf(const QTreeView *list)
{
    return qobject_cast<RowsModel *>(list->model());
}

ListRow historyListRow(const HistoryRow &row)
{
    return {row.image, row.columns};
}

ListRow copiedFileListRow(const CopiedFileRow &row)
{
    return {row.image, {row.number, row.source, row.device, row.information, row.code}};
}

QString archiveOfHistoryRow(const QModelIndex &row)
{
    if (!row.isValid())
        return {};
    const int image = row.siblingAtColumn(0).data(Qt::UserRole).toInt();
    if (image != HistoryImage::BackupDone && image != HistoryImage::BackupStopped)
        return {};
    // Périphérique de stockage USB: the target folder and the archive's name.
    return row.siblingAtColumn(3).data().toString();
}

void ClearHistory(QTreeView *ListView1)
{
    rowsOf(ListView1)->clear();
}

void SpeedButton13Click(QTreeView *ListView3)
{
    rowsOf(ListView3)->clear();
}

ListViewsSink::ListViewsSink(RowsModel &history, RowsModel &copiedFiles, Core::MessageLabels texts)
    : m_history(history)
    , m_copiedFiles(copiedFiles)
    , m_texts(std::move(texts))
{
}

void ListViewsSink::addHistoryRow(const HistoryRow &row)
{
    QStringList shown = shownFields(row.columns, m_texts);
    if (!shown.isEmpty())
        shown[0] = shownMoment(QDate::currentDate(), shown.at(0), m_texts);
    m_history.append({row.image, shown});
}

void ListViewsSink::addCopiedFileRow(const CopiedFileRow &row)
{
    m_copiedFiles.append(copiedFileListRow(row));
}

void ListViewsSink::setBatching(bool on)
{
    m_history.setBatching(on);
    m_copiedFiles.setBatching(on);
}

} // namespace Journal
