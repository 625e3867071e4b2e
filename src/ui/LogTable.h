// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QTreeWidgetItem>

#include "journal/LogLineReader.h"

class QPalette;
class QTreeWidget;

// The table of the log viewer, Listview1: an image column, then the first
// five fields of each line.
namespace Ui::LogTable {

void setUpColumns(QTreeWidget *Listview1);

// The text colour of error rows: a red that reads on the list's background,
// light or dark.
QColor errorTextColour(const QPalette &palette);

// A line of the log in the table. Rows sort ascending on the list's sort
// column with Core::CompareText; the image column holds no text, so rows
// compare equal there.
class Row final : public QTreeWidgetItem
{
public:
    Row(const Journal::LogRow &line, const QList<QIcon> &images);

    bool operator<(const QTreeWidgetItem &other) const override;
    // Whether the text of a column contains the filter, without case.
    bool matches(const QString &filter) const;
    bool isError() const { return m_image != Journal::LogImage::Backup; }
    // Gives an error row's text the colour.
    void markError(const QColor &colour);
    int image() const { return m_image; }

private:
    int m_image;
};

} // namespace Ui::LogTable
