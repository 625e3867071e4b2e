// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>

#include <QString>

#include "core/MessageLabels.h"
#include "schedule/PlanningSummary.h"
#include "schedule/ScheduleLine.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace Platform {
class Dialogs;
}

namespace Schedule {

class ScheduleList;

// The first step's fields, on the editor page.
struct LineFields
{
    QLineEdit *Edit13 = nullptr;     // source
    QLineEdit *Edit15 = nullptr;     // filter
    QLineEdit *Edit14 = nullptr;     // target
    QCheckBox *CheckBox10 = nullptr; // subfolders
    QAbstractButton *Button31 = nullptr;
    QWidget *JvXPBar3 = nullptr; // "Lancer sauvegarde"
    QWidget *JvXPBar7 = nullptr; // "Enregistrer"
};

// The planning step's fields: the time of the line, its days and their summary.
struct PlanningFields
{
    QSpinBox *SpinMinutes = nullptr;
    QSpinBox *Spinheures = nullptr;
    std::array<QCheckBox *, 7> days{}; // Monday first
    QLabel *Label6 = nullptr;
};

// The controls the editor of backup lines reads and writes.
struct EditorControls
{
    LineFields line;
    PlanningFields planning;
    QLineEdit *backupSummary = nullptr;
};

// The planning step's captions that the messages borrow.
struct PlanningCaptions
{
    QLabel *Label1 = nullptr; // "Minutes"
    QLabel *Label2 = nullptr; // "Heures"
    QLabel *Label8 = nullptr; // "Vers"
};

// The words a planning is told in, and the refusal of a line onto its own source.
struct EditorWords
{
    QLabel *Label32 = nullptr; // "et"
    QLabel *Label33 = nullptr; // " tout(es) les "
    QLabel *Label34 = nullptr; // "à "
    std::array<QLabel *, 7> days{};
    QLabel *Label42 = nullptr; // "Programmation "
    QLabel *Label43 = nullptr; // "Sauvegarde de"
    QLabel *Label44 = nullptr; // "impossible de copier sur un même répertoire"
};

// Labels whose captions are the pieces of the editor's messages, read when a
// message is built so a translated caption takes effect at once.
struct EditorMessages
{
    PlanningCaptions captions;
    EditorWords words;
    Core::MessageLabels labels; // the refusals of a line the file cannot hold
};

struct EditorHooks
{
    std::function<void()> showList;     // bring the list of lines into view
    std::function<void()> syncToolbar;  // colour the toolbar button of the page shown
    std::function<void()> showPlanning; // the second step: hours, minutes and days
    std::function<void()> linePlanned;  // a line was saved with its planning: the clock may run
};

// The editor of backup lines: shows its commands when a line can be saved,
// and appends the edited line to the file of lines.
class ScheduleEditor final
{
public:
    ScheduleEditor(EditorControls controls, EditorMessages messages, ScheduleList &lines,
                   Platform::Dialogs &dialogs, EditorHooks hooks);

    // Shows the save commands when source and target are filled, and composes the summaries.
    void RefreshEditor();
    // Appends the edited line, then shows it focused in the list. A line that
    // cannot be stored is refused with a message and nothing is written.
    void SaveEditedLine();
    // The same, from the planning step: the line is marked as planned, so the clock runs it.
    void savePlannedLine();
    // Goes on to the planning step when source and target can make a line.
    void showPlanning();
    // The planning of a line in words, empty for a line the clock never runs.
    QString planningText(const ScheduleLine &line) const;
    // The line as the fields show it, without its planning: what "Lancer sauvegarde" runs.
    ScheduleLine editedLine() const;
    // Shows the name of the archive the source being edited would be saved to.
    void showArchiveName();

    // A colon followed by two backslashes becomes a colon and one backslash.
    static QString collapseDoubledBackslash(QString path);

private:
    void save(bool planned);
    bool foldersAccepted();
    PlanningWords planningWords() const;
    void inform(const QString &text) const;

    EditorControls m_controls;
    EditorMessages m_messages;
    ScheduleList &m_lines;
    Platform::Dialogs &m_dialogs;
    EditorHooks m_hooks;
};

} // namespace Schedule
