#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace Ui {

class ControlRegistry;
class TaskPaneBar;

// Page TabSheet2 "Programmation ": the first step of the backup-line editor.
class EditorPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorPage)

public:
    EditorPage(ControlRegistry &registry, QWidget *parent);

    TaskPaneBar *JvXPBar4 = nullptr;     // "Vos répertoires": shortcut folders
    TaskPaneBar *JvXPBar3 = nullptr;     // "Lancer sauvegarde": runs the line being edited
    TaskPaneBar *JvXPBar6 = nullptr;     // "Arrêter sauvegarde": shown while a backup runs
    QLineEdit *Edit13 = nullptr;         // source folder
    QToolButton *SpeedButton2 = nullptr; // opens the folder browser
    QLineEdit *Edit15 = nullptr;         // file filter
    QCheckBox *CheckBox10 = nullptr;     // subfolders
    QComboBox *ComboBox_1 = nullptr;     // device list
    QLineEdit *Edit14 = nullptr;         // target, hidden
};

} // namespace Ui
