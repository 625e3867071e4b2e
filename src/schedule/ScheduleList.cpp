// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleList.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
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
    // The rows are cleared before the read, so a read that raises Core::Failure leaves no rows of
    // the old copy on screen.
    m_lines.clear();
    showLines();
    if (!load)
        return;

    if (!QFileInfo::exists(m_filePath)) {
        CreateScheduleFile(m_filePath);
        if (m_hooks.fileCreated)
            m_hooks.fileCreated();
    }

    const ScheduleFileLines read = readScheduleFile(m_filePath);
    m_lines = parsedLines(read.lines);
    showLines();
    // Each line that was too long stays in the copy as an empty line, so it gets no row and the
    // numbers of the lines after it keep their place.
    for (const int number : read.tooLong) {
        if (m_hooks.lineSkipped)
            m_hooks.lineSkipped(tooLongLineMessage(m_filePath, number));
    }
}

void ScheduleList::RefreshSchedule()
{
    // Only the size is compared: the file is read again when its length differs from the one
    // recorded at the last load or append.
    const qint64 size = Core::FileSizeOf(m_filePath);
    if (size == KnownScheduleSize)
        return;
    KnownScheduleSize = size;
    lirefiche(true);
}

QTreeWidgetItem *ScheduleList::rowOf(int number) const
{
    const ScheduleLine &line = m_lines.at(number).line;
    const QString planning = m_hooks.planningText ? m_hooks.planningText(line) : QString();
    const QString lastRun = m_hooks.lastRunText ? m_hooks.lastRunText(line) : QString();
    auto *row = new ScheduleRow(
        QStringList{lineNumberText(number), line.source, line.target, line.filter, planning, lastRun});
    row->setIcon(0, m_controls.smallImages.value(kRowIcon));
    row->setToolTip(4, planning);
    return row;
}

void ScheduleList::showLines()
{
    // The rows are rebuilt, so the line last loaded into the editor is forgotten and a deletion
    // must select again.
    m_currentLine = -1;
    m_controls.ListView2->clear();
    // Rows come back in file order, which is the order of their numbers.
    m_controls.ListView2->header()->setSortIndicator(0, Qt::AscendingOrder);
    QList<QTreeWidgetItem *> rows;
    for (int number = 0; number < m_lines.size(); ++number) {
        if (!m_lines.at(number).isEmpty())
            rows.append(rowOf(number));
    }
    m_controls.ListView2->addTopLevelItems(rows);
    showMirror();
}

void ScheduleList::showMirror() const
{
    if (!m_controls.mirror)
        return;
    QStringList texts;
    texts.reserve(m_lines.size());
    for (const LoadedLine &line : m_lines)
        texts.append(line.text);
    m_controls.mirror(texts);
}

void ScheduleList::addLine(const ScheduleLine &line)
{
    // Checked before appending: once the file's size differs from the last load, the copy no
    // longer matches the file and only a full read keeps the row numbers right.
    const bool loadedWhole = Core::FileSizeOf(m_filePath) == KnownScheduleSize;
    AppendScheduleLine(m_filePath, line);
    if (!loadedWhole) {
        RefreshSchedule();
        return;
    }
    // The new size is recorded so that the next RefreshSchedule does not read the file again for
    // the line just added.
    KnownScheduleSize = Core::FileSizeOf(m_filePath);
    m_lines.append({line.toText(), line});
    showLines();
}

void ScheduleList::SaveSchedule()
{
    QStringList lines;
    for (const LoadedLine &line : m_lines)
        lines.append(line.text);
    // With an empty copy nothing is written and the file stays as it is.
    if (!lines.isEmpty()) {
        try {
            writeScheduleFile(m_filePath, lines);
        } catch (const Core::Failure &) {
            // The file kept its lines: show them again, so row numbers and lines agree.
            lirefiche(true);
            throw;
        }
    }
    // When the rewrite changed the file's size, the file is read again, which renumbers the rows
    // after a deletion.
    RefreshSchedule();
}

void ScheduleList::DeleteScheduleLine()
{
    if (!selectedRow())
        return;
    // m_currentLine is the line that SelectScheduleLine last loaded; DeleteAt removes that line
    // from the copy and the selected row from the list.
    DeleteAt(m_currentLine);
    SaveSchedule();
}

void ScheduleList::DeleteAt(int lineNumber)
{
    // The first line of the file stays: in a file made here it is the empty line.
    if (lineNumber >= 1 && lineNumber < m_lines.size()) {
        m_lines.removeAt(lineNumber);
        m_currentLine = -1;
        showMirror();
    }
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
    // A selected row whose number names no line of the copy disables only the test button; the
    // other line commands keep their state.
    if (number < 0) {
        m_controls.Button29->setEnabled(false);
        return;
    }
    m_currentLine = number;

    if (m_hooks.lineSelected)
        m_hooks.lineSelected(m_lines.at(number).line);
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
    // With no rows the index is -1, topLevelItem gives no item, and nothing changes.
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
    // The column is recorded before sorting, so the choice can be read back by its callers.
    ScheduleSortColumn = column;
    m_controls.ListView2->sortItems(column, Qt::AscendingOrder);
}

void ScheduleList::setLineCommandsEnabled(bool enabled)
{
    for (QAbstractButton *command : m_controls.lineCommands)
        command->setEnabled(enabled);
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
        // Rows are matched to lines through the number in column 0, so any sort order of the rows
        // gives the same result; rows with no valid number are skipped.
        if (!isNumber || number < 0 || number >= m_lines.size())
            continue;
        row->setText(kLastRunColumn, m_hooks.lastRunText(m_lines.at(number).line));
    }
}

int ScheduleList::selectedLineNumber() const
{
    const QTreeWidgetItem *row = selectedRow();
    bool isNumber = false;
    const int number = row ? row->text(0).toInt(&isNumber) : -1;
    // A row whose first column is not a number, such as "abc", or is a number past the end of the
    // copy, gives -1.
    return isNumber && number >= 0 && number < m_lines.size() ? number : -1;
}

std::optional<ScheduleLine> ScheduleList::selectedLine() const
{
    const int number = selectedLineNumber();
    if (number < 0)
        return std::nullopt;
    return m_lines.at(number).line;
}

QTreeWidgetItem *ScheduleList::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = m_controls.ListView2->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

} // namespace Schedule
