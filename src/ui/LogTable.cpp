// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LogTable.h"

#include <iterator>

#include <QHeaderView>
#include <QPalette>
#include <QTreeWidget>

#include "core/CompareText.h"
#include "ui/GridLineDelegate.h"

namespace Ui::LogTable {

void setUpColumns(QTreeWidget *Listview1)
{
    // Captions come with the window's texts; "Filtre" keeps the list's default width.
    const int widths[] = {25, 71, 238, 238, 50, 90, 200};
    Listview1->setColumnCount(int(std::size(widths)));
    // The image column is narrower than the style's smallest section.
    Listview1->header()->setMinimumSectionSize(16);
    for (int i = 0; i < Listview1->columnCount(); ++i)
        Listview1->setColumnWidth(i, widths[i]);
    Listview1->setRootIsDecorated(false);
    Listview1->setUniformRowHeights(true);
    Listview1->setAllColumnsShowFocus(true);
    Listview1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Listview1->setItemDelegate(new GridLineDelegate(Listview1));
    QHeaderView *header = Listview1->header();
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
}

QColor errorTextColour(const QPalette &palette)
{
    // Both reds keep a contrast of at least 4.5:1 on backgrounds of their side.
    const bool darkBackground = palette.color(QPalette::Base).lightness() < 128;
    return darkBackground ? QColor(0xff, 0x8a, 0x80) : QColor(0xb0, 0x00, 0x20);
}

Row::Row(const Journal::LogRow &line, const QList<QIcon> &images)
    : m_image(line.image)
{
    setIcon(0, images.value(m_image));
    for (int i = 0; i < line.fields.size(); ++i)
        setText(i + 1, line.fields.at(i));
}

bool Row::operator<(const QTreeWidgetItem &other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return Core::CompareText(text(column), other.text(column)) < 0;
}

void Row::markError(const QColor &colour)
{
    if (!isError())
        return;
    for (int column = 1; column < columnCount(); ++column)
        setForeground(column, colour);
}

bool Row::matches(const QString &filter) const
{
    for (int i = 1; i < columnCount(); ++i) {
        if (text(i).contains(filter, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace Ui::LogTable
