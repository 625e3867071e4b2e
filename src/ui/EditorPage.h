// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "backup/JobControls.h"
#include "core/MessageLabels.h"
#include "devices/DeviceList.h"
#include "schedule/ScheduleEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Core {
class FailureRouter;
}
namespace Platform {
class Dialogs;
}

namespace Ui {

class ControlRegistry;
class SourceFolderPicker;
class TaskPaneBar;

// Page TabSheet2 "Programmation ": the editor of a backup line, its source,
// filter, subfolders and target, with the task pane of its commands.
class EditorPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorPage)

public:
    EditorPage(ControlRegistry &registry, QWidget *parent);

    // The line's fields and their commands, as the editor of lines reads and writes them.
    Schedule::LineFields lineFields() const;
    // The start and stop commands the job shows one at a time.
    Backup::EditorCommands jobCommands() const;
    // The device list and the target it gives, marked plugged or remembered.
    Devices::DeviceControls deviceControls(Core::MessageLabels messages) const;
    // The target the device list stands on.
    void setTarget(const QString &target);
    // Fills the fields from a line chosen in the list.
    void showLine(const Schedule::ScheduleLine &line);
    void showTexts(const Core::MessageLabels &texts);
    // The source's folder browser and shortcut folders.
    SourceFolderPicker *addSourcePicker(Platform::Dialogs &dialogs, const Core::FailureRouter &failures,
                                        Core::MessageLabels texts);

signals:
    // The source, filter, target or subfolders changed.
    void lineChanged();
    // "Enregistrer", from the task pane or the page.
    void saveRequested();
    // "Suivant >": on to the planning step.
    void planningRequested();
    void runRequested();
    void stopRequested();
    void archiveNameRequested();

public:
    TaskPaneBar *JvXPBar4 = nullptr; // "Vos répertoires": shortcut folders
    TaskPaneBar *JvXPBar3 = nullptr; // "Lancer sauvegarde"
    TaskPaneBar *JvXPBar6 = nullptr; // "Arrêter sauvegarde", while a backup runs
    TaskPaneBar *JvXPBar7 = nullptr; // "Enregistrer"

    QLineEdit *Edit13 = nullptr;         // source folder
    QToolButton *SpeedButton2 = nullptr; // opens the folder browser
    QLineEdit *Edit15 = nullptr;         // file filter
    QCheckBox *CheckBox10 = nullptr;     // subfolders

    QComboBox *ComboBox_1 = nullptr;     // device list
    QToolButton *forgetDevice = nullptr; // takes the device shown out of the list
    QLineEdit *Edit14 = nullptr;         // target, hidden

    QPushButton *Button31 = nullptr;   // "Enregistrer"
    QPushButton *nextButton = nullptr; // "Suivant >": on to the planning step
    QPushButton *Button7 = nullptr;    // saves too, hidden
    QPushButton *Button39 = nullptr;   // shows the archive name of the source, hidden

private:
    QGroupBox *GroupBox2 = nullptr; // " Dossier source "
    QLabel *Label49 = nullptr;
    QLabel *Label50 = nullptr;
    QLabel *Label51 = nullptr;
    QLabel *Label52 = nullptr;
    QGroupBox *GroupBox9 = nullptr; // "Périphériques de stockage USB"
    QLabel *Label9 = nullptr;
    QLabel *Label84 = nullptr;
    QLabel *Label85 = nullptr;

    void buildTaskPane(ControlRegistry &registry);
    void buildSource(ControlRegistry &registry);
    void buildDevices(ControlRegistry &registry);
};

} // namespace Ui
