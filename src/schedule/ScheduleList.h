// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QIcon>
#include <QList>
#include <QString>

#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleLine.h"

class QAbstractButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Schedule {

// The controls the list of backup lines reads and writes.
struct ScheduleControls
{
    // Shows the texts of every line, empty ones included, in the hidden list the design keeps.
    std::function<void(const QStringList &texts)> mirror;
    QTreeWidget *ListView2 = nullptr;      // one row per non-empty line
    QList<QIcon> smallImages;              // the list's image list
    QList<QAbstractButton *> lineCommands; // enabled while a line is selected
    QAbstractButton *Button29 = nullptr;   // "Tester la sauvegarde"
};

struct ScheduleHooks
{
    std::function<void()> fileCreated;                          // the file was missing and has just been made
    std::function<void()> openEditor;                           // show the editor page
    std::function<void(const QString &)> lineSkipped;           // a damaged line was left out of the copy
    std::function<void(const ScheduleLine &line)> lineSelected; // for the editor's fields
    // The planning of a line in words, for the list's fifth column.
    std::function<QString(const ScheduleLine &line)> planningText;
    // When the line last ran and how, for the list's last column; empty when it never ran.
    std::function<QString(const ScheduleLine &line)> lastRunText;
};

// The loaded copy of the backup lines and the commands of the list page.
// Input/output failures are raised to the caller.
class ScheduleList final
{
public:
    static constexpr int kRowIcon = 9;
    static constexpr int kNewRowIcon = 7;
    static constexpr int kLastRunColumn = 5;

    ScheduleList(ScheduleControls controls, ScheduleHooks hooks, QString filePath = scheduleFilePath());

    // Empties the copy; with load, reads the file again, creating it when missing.
    void lirefiche(bool load);
    // Reloads when the file's size differs from KnownScheduleSize.
    void RefreshSchedule();
    // Appends the line to the file and to the copy, with its row. When the file has changed since
    // it was loaded, it is read again whole instead.
    void addLine(const ScheduleLine &line);
    // Rewrites the file from the copy, then refreshes. When the file cannot be
    // written it stays as it was and the copy is read from it again.
    void SaveSchedule();
    // Removes the selected line (never the first line of the file) and saves.
    void DeleteScheduleLine();
    void DeleteAt(int lineNumber);
    // Loads the selected line into the editor's fields.
    void SelectScheduleLine();
    void CopyScheduleLine();
    // Brings the last row into view, marks it as new and gives it the focus.
    void focusLastRow();
    // Sorts the rows ascending on the column (0 to 4).
    void sortByColumn(int column);
    void setLineCommandsEnabled(bool enabled);
    // Each row's last run again, once a backup has ended.
    void showLastRuns();
    // Every line of the copy, in file order, empty ones included.
    const LoadedLines &loadedLines() const { return m_lines; }
    // The selected line as the file holds it, whatever the editor shows; none
    // when no row is selected.
    std::optional<ScheduleLine> selectedLine() const;

    const QString &filePath() const { return m_filePath; }

    qint64 KnownScheduleSize = 0; // size of the file when it was last loaded
    int ScheduleSortColumn = 0;

private:
    QTreeWidgetItem *selectedRow() const;
    QTreeWidgetItem *rowOf(int number) const;
    // The rows of the copy in file order, and the mirror.
    void showLines();
    void showMirror() const;
    // The line number of the selected row; -1 when none or not a line of the copy.
    int selectedLineNumber() const;

    ScheduleControls m_controls;
    ScheduleHooks m_hooks;
    QString m_filePath;
    LoadedLines m_lines;
    int m_currentLine = -1; // the line last loaded into the editor
};

} // namespace Schedule
