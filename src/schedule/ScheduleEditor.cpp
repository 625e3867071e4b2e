// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleEditor.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "core/ArchiveName.h"
#include "platform/Dialogs.h"
#include "schedule/EditorMessages.h"
#include "schedule/ScheduleList.h"

namespace Schedule {

namespace {

// Flags are stored as the texts "1" and "0"; the clock compares day flags with "1".
QString flag(bool set)
{
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

ScheduleEditor::ScheduleEditor(EditorControls controls, EditorMessages messages, ScheduleList &lines,
                               Platform::Dialogs &dialogs, EditorHooks hooks)
    : m_controls(std::move(controls))
    , m_messages(std::move(messages))
    , m_lines(lines)
    , m_dialogs(dialogs)
    , m_hooks(std::move(hooks))
{
}

QString ScheduleEditor::collapseDoubledBackslash(QString path)
{
    // The literal is a colon followed by two backslashes, so "C:" plus two backslashes plus "Data"
    // becomes "C:" plus one backslash plus "Data"; a doubled backslash anywhere else stays as it
    // is.
    return path.replace(QStringLiteral(":\\\\"), QStringLiteral(":\\"));
}

void ScheduleEditor::RefreshEditor()
{
    const QString source = m_controls.line.Edit13->text();
    const QString target = m_controls.line.Edit14->text();
    // The save button and both bars are shown only while source and target are both filled.
    const bool ready = !source.isEmpty() && !target.isEmpty();
    m_controls.line.Button31->setEnabled(ready);
    m_controls.line.JvXPBar7->setVisible(ready);
    m_controls.line.JvXPBar3->setVisible(ready);

    std::array<bool, 7> days{};
    for (std::size_t day = 0; day < days.size(); ++day)
        days[day] = m_controls.planning.days[day]->isChecked();
    m_controls.planning.Label6->setText(planningSummary(planningWords(),
                                                        m_controls.planning.Spinheures->value(),
                                                        m_controls.planning.SpinMinutes->value(), days));
    m_controls.backupSummary->setText(m_messages.words.Label43->text() + QLatin1Char(' ') + source +
                                      QLatin1Char('/') + m_controls.line.Edit15->text() + QLatin1Char(' ') +
                                      m_messages.captions.Label8->text() + QLatin1Char(' ') + target);
}

// The captions are read from their labels on every call, so a changed label shows in the next
// summary.
PlanningWords ScheduleEditor::planningWords() const
{
    PlanningWords words;
    words.Label42 = m_messages.words.Label42->text();
    words.Label33 = m_messages.words.Label33->text();
    words.Label34 = m_messages.words.Label34->text();
    words.Label32 = m_messages.words.Label32->text();
    words.Label1 = m_messages.captions.Label1->text();
    words.Label2 = m_messages.captions.Label2->text();
    for (std::size_t day = 0; day < words.days.size(); ++day)
        words.days[day] = m_messages.words.days[day]->text();
    return words;
}

QString ScheduleEditor::planningText(const ScheduleLine &line) const
{
    bool minuteValid = false;
    bool hourValid = false;
    const int minute = line.minute.toInt(&minuteValid, 10);
    const int hour = line.hour.toInt(&hourValid, 10);
    // An unplanned line or a non-numeric minute or hour gives empty text; any day flag other than
    // "1" counts as not chosen.
    if (!line.planned || !minuteValid || !hourValid)
        return {};
    std::array<bool, 7> days{};
    for (std::size_t day = 0; day < days.size(); ++day)
        days[day] = line.days[day] == QLatin1String("1");
    return planningSummary(planningWords(), hour, minute, days);
}

bool ScheduleEditor::foldersAccepted()
{
    const QString source = m_controls.line.Edit13->text();
    const QString target = m_controls.line.Edit14->text();
    // One message for the three refusals: same folder, no target, no source.
    if (target == source || target.isEmpty() || source.isEmpty()) {
        inform(m_messages.words.Label44->text());
        return false;
    }
    return true;
}

void ScheduleEditor::showPlanning()
{
    if (foldersAccepted())
        m_hooks.showPlanning();
}

void ScheduleEditor::SaveEditedLine()
{
    save(false);
}

void ScheduleEditor::savePlannedLine()
{
    save(true);
}

void ScheduleEditor::save(bool planned)
{
    if (!foldersAccepted())
        return;

    const QString source = m_controls.line.Edit13->text();
    const QString target = m_controls.line.Edit14->text();
    ScheduleLine line;
    // QString::number writes 5 as "5", never "05", so a saved line matches the clock's text
    // comparison of minute|hour.
    line.minute = QString::number(m_controls.planning.SpinMinutes->value());
    line.hour = QString::number(m_controls.planning.Spinheures->value());
    for (std::size_t day = 0; day < line.days.size(); ++day)
        line.days[day] = flag(m_controls.planning.days[day]->isChecked());
    // Only the stored copies are collapsed; the edit fields keep what was typed.
    line.source = collapseDoubledBackslash(source);
    line.filter = m_controls.line.Edit15->text();
    line.target = collapseDoubledBackslash(target);
    line.subfolders = flag(m_controls.line.CheckBox10->isChecked());
    line.planned = planned;
    const bool anyDay = std::any_of(line.days.begin(), line.days.end(),
                                    [](const QString &day) { return day == QLatin1String("1"); });
    // Only planned lines are checked: with no day and 0 hours 0 minutes the interval is 0, and
    // dueLines never finds the line due.
    if (planned && !anyDay && line.minute == QLatin1String("0") && line.hour == QLatin1String("0")) {
        inform(m_messages.labels.text(Messages::NoFrequency));
        return;
    }
    // Request texts in the queue use "|" between fields with no escape, so one inside a field
    // would shift every later field.
    for (const QString *field : {&line.source, &line.filter, &line.target}) {
        if (field->contains(QLatin1Char('|'))) {
            inform(m_messages.labels.text(Messages::TerminatorRefused));
            return;
        }
    }

    // Nothing is added until every check has passed; linePlanned runs only for a planned line,
    // before the list is shown and the toolbar synced.
    m_lines.addLine(line);
    if (planned && m_hooks.linePlanned)
        m_hooks.linePlanned();
    m_hooks.showList();
    m_hooks.syncToolbar();
    m_lines.focusLastRow();
}

// Only the four fields taken from the line controls are filled, as typed, without collapsing
// backslashes; planning fields keep their defaults.
ScheduleLine ScheduleEditor::editedLine() const
{
    ScheduleLine line;
    line.source = m_controls.line.Edit13->text();
    line.target = m_controls.line.Edit14->text();
    line.filter = m_controls.line.Edit15->text();
    line.subfolders = flag(m_controls.line.CheckBox10->isChecked());
    return line;
}

void ScheduleEditor::showArchiveName()
{
    // The name is made from the source text as typed, even when empty.
    inform(Core::ZipArchiveName(m_controls.line.Edit13->text()));
}

void ScheduleEditor::inform(const QString &text) const
{
    // The dialog is parented to the editor's window and titled with the application name.
    m_dialogs.inform(m_controls.line.Edit13->window(), QCoreApplication::applicationName(), text);
}

} // namespace Schedule
