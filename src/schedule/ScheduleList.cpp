// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleList.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include "core/Failure.h"
#include "core/FileSize.h"
#include "schedule/ScheduleRow.h"

namespace Schedule {

ScheduleList::ScheduleList(ScheduleControls controls, ScheduleHooks hooks, QString filePath)
    : m_controls(std::move(controls))
    , m_hooks(std::move(hooks))
    , m_filePath(std::move(filePath))
{
}

void ScheduleList::lirefiche(bool load)
{
    m_controls.ListBox1->clear();
    m_controls.ListView2->clear();
    // Rows come back in file order, which is the order of their numbers.
    m_controls.ListView2->header()->setSortIndicator(0, Qt::AscendingOrder);
    if (!load)
        return;

    if (!QFileInfo::exists(m_filePath)) {
        CreateScheduleFile(m_filePath);
        if (m_hooks.fileCreated)
            m_hooks.fileCreated();
    }

    const ScheduleFileLines read = ReadScheduleFile(m_filePath);
    const QStringList &lines = read.lines;
    QList<QTreeWidgetItem *> rows;
    for (int number = 0; number < lines.size(); ++number) {
        const QString &text = lines.at(number);
        if (text.isEmpty())
            continue;
        const ScheduleLine line = ScheduleLine::fromText(text);
        const QString planning = m_hooks.planningText ? m_hooks.planningText(line) : QString();
        const QString lastRun = m_hooks.lastRunText ? m_hooks.lastRunText(line) : QString();
        auto *row = new ScheduleRow(
            QStringList{LineNumberText(number), line.source, line.target, line.filter, planning, lastRun});
        row->setIcon(0, m_controls.smallImages.value(kRowIcon));
        row->setToolTip(4, planning);
        rows.append(row);
    }
    m_controls.ListBox1->addItems(lines);
    m_controls.ListView2->addTopLevelItems(rows);
    for (const int number : read.tooLong) {
        if (m_hooks.lineSkipped)
            m_hooks.lineSkipped(TooLongLineMessage(m_filePath, number));
    }
}

void ScheduleList::RefreshSchedule()
{
    const qint64 size = Core::FileSizeOf(m_filePath);
    if (size == KnownScheduleSize)
        return;
    KnownScheduleSize = size;
    lirefiche(true);
}

void ScheduleList::SaveSchedule()
{
    const QStringList lines = loadedLines();
    if (!lines.isEmpty()) {
        try {
            WriteScheduleFile(m_filePath, lines);
        } catch (const Core::Failure &) {
            // The file kept its lines: show them again, so row numbers and lines agree.
            lirefiche(true);
            throw;
        }
    }
    RefreshSchedule();
}

void ScheduleList::DeleteScheduleLine()
{
    if (!selectedRow())
        return;
    DeleteAt(m_controls.ListBox1->currentRow());
    SaveSchedule();
}

void ScheduleList::DeleteAt(int lineNumber)
{
    // The first line of the file stays: in a file made here it is the empty line.
    if (lineNumber >= 1 && lineNumber < m_controls.ListBox1->count())
        delete m_controls.ListBox1->takeItem(lineNumber);
    delete selectedRow();
}

void ScheduleList::SelectScheduleLine()
{
    const QTreeWidgetItem *row = selectedRow();
    if (!row) {
        setLineCommandsEnabled(false);
        return;
    }
    const int number = selectedLineNumber();
    if (number < 0) {
        m_controls.Button29->setEnabled(false);
        return;
    }
    m_controls.ListBox1->setCurrentRow(number);

    const ScheduleLine line = ScheduleLine::fromText(m_controls.ListBox1->item(number)->text());
    m_controls.Edit13->setText(line.source);
    m_controls.Edit14->setText(line.target);
    m_controls.ComboBox_1->setEditText(line.target);
    m_controls.Edit15->setText(line.filter);
    m_controls.CheckBox10->setChecked(line.subfolders == QLatin1String("1"));
    setLineCommandsEnabled(true);
}

void ScheduleList::CopyScheduleLine()
{
    if (m_hooks.openEditor)
        m_hooks.openEditor();
}

void ScheduleList::focusLastRow()
{
    QTreeWidget *list = m_controls.ListView2;
    QTreeWidgetItem *last = list->topLevelItem(list->topLevelItemCount() - 1);
    if (!last)
        return;
    list->scrollToItem(last);
    last->setIcon(0, m_controls.smallImages.value(kNewRowIcon));
    // The current row, not a selection: a selection would load the line into the editor again.
    list->selectionModel()->setCurrentIndex(list->indexFromItem(last), QItemSelectionModel::NoUpdate);
    list->setFocus(Qt::OtherFocusReason);
}

void ScheduleList::sortByColumn(int column)
{
    ScheduleSortColumn = column;
    m_controls.ListView2->sortItems(column, Qt::AscendingOrder);
}

void ScheduleList::setLineCommandsEnabled(bool enabled)
{
    for (QAbstractButton *command : m_controls.lineCommands)
        command->setEnabled(enabled);
}

QStringList ScheduleList::loadedLines() const
{
    QStringList lines;
    for (int i = 0; i < m_controls.ListBox1->count(); ++i)
        lines.append(m_controls.ListBox1->item(i)->text());
    return lines;
}

void ScheduleList::showLastRuns()
{
    if (!m_hooks.lastRunText)
        return;
    QTreeWidget &list = *m_controls.ListView2;
    for (int index = 0; index < list.topLevelItemCount(); ++index) {
        QTreeWidgetItem *row = list.topLevelItem(index);
        bool isNumber = false;
        const int number = row->text(0).toInt(&isNumber);
        if (!isNumber || number < 0 || number >= m_controls.ListBox1->count())
            continue;
        row->setText(kLastRunColumn,
                     m_hooks.lastRunText(ScheduleLine::fromText(m_controls.ListBox1->item(number)->text())));
    }
}

int ScheduleList::selectedLineNumber() const
{
    const QTreeWidgetItem *row = selectedRow();
    bool isNumber = false;
    const int number = row ? row->text(0).toInt(&isNumber) : -1;
    return isNumber && number >= 0 && number < m_controls.ListBox1->count() ? number : -1;
}

std::optional<ScheduleLine> ScheduleList::selectedLine() const
{
    const int number = selectedLineNumber();
    if (number < 0)
        return std::nullopt;
    return ScheduleLine::fromText(m_controls.ListBox1->item(number)->text());
}

QTreeWidgetItem *ScheduleList::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = m_controls.ListView2->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

} // namespace Schedule
