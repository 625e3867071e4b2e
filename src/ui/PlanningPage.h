// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include <QList>
#include <QWidget>

#include "core/MessageLabels.h"
#include "schedule/ScheduleEditor.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace Ui {

class ControlRegistry;
class TaskPaneBar;

// Page TabSheet10: the second step of the editor, the hours, minutes and days
// at which the clock runs a backup line, with ready-made plannings to start from.
class PlanningPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlanningPage)

public:
    PlanningPage(ControlRegistry &registry, QWidget *parent);

    // The day boxes in the order start-up unticks them.
    QList<QCheckBox *> dayBoxes() const;
    // The day boxes from Monday to Sunday, the order of a backup line.
    std::array<QCheckBox *, 7> weekDays() const;
    // Shows the line being edited: source folder and filter, target.
    void showJob(const QString &source, const QString &filter, const QString &target);
    // No day ticked: how every start leaves the planning step.
    void clearDays();
    // The time, days and summary the editor of lines reads and writes.
    Schedule::PlanningFields planningFields() const { return {SpinMinutes, Spinheures, weekDays(), Label6}; }
    // The captions of the page that the editor's messages borrow.
    Schedule::PlanningCaptions captions() const { return {Label1, Label2, Label8}; }

signals:
    // A day, the hour or the minute changed.
    void planningChanged();
    void saveRequested();
    // "Tester la copie".
    void runRequested();
    void helpRequested();
    // "< Précédent".
    void backRequested();
    void cancelRequested();

public:
    TaskPaneBar *plannerBar = nullptr;  // "Planificateur": the three kinds of planning
    TaskPaneBar *examplesBar = nullptr; // "Exemples"
    QToolButton *helpButton = nullptr;  // shows the worked examples

    QLabel *Label23 = nullptr; // source and filter
    QLabel *Label8 = nullptr;  // "Vers"
    QLabel *Label47 = nullptr; // target
    QLabel *Label2 = nullptr;  // "Heures"
    QSpinBox *Spinheures = nullptr;
    QLabel *Label1 = nullptr; // "Minutes"
    QSpinBox *SpinMinutes = nullptr;
    QCheckBox *CheckLundi = nullptr;
    QCheckBox *CheckMardi = nullptr;
    QCheckBox *CheckMercredi = nullptr;
    QCheckBox *CheckJeudi = nullptr;
    QCheckBox *CheckVendredi = nullptr;
    QCheckBox *CheckSamedi = nullptr;
    QCheckBox *CheckDimanche = nullptr;
    QLabel *Label48 = nullptr; // help on the planning chosen in the task pane
    QLabel *Label6 = nullptr;  // summary of the hours, minutes and days

    QPushButton *Button37 = nullptr;   // "< Précédent": back to the first step
    QPushButton *Button32 = nullptr;   // "Annuler"
    QPushButton *saveButton = nullptr; // saves the line with its planning

    // The hints' texts, read when a planner or an example is chosen.
    void setTexts(Core::MessageLabels texts) { m_texts = std::move(texts); }

private:
    QGroupBox *jobGroup = nullptr;     // " Votre sauvegarde "
    QGroupBox *planGroup = nullptr;    // " Planifier votre sauvegarde "
    QPushButton *testButton = nullptr; // "Tester la copie": runs the line at once

    void buildTaskPane(ControlRegistry &registry);
    void buildJob(ControlRegistry &registry);
    void buildPlanning(ControlRegistry &registry);
    void buildCommands(ControlRegistry &registry);
    void choosePlanner(int item);
    void chooseExample(int item);

    Core::MessageLabels m_texts;
};

} // namespace Ui
