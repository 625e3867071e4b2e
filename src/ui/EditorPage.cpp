#include "ui/EditorPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/ControlRegistry.h"
#include "ui/Icons.h"
#include "ui/ShortcutFolders.h"
#include "ui/TaskPaneBar.h"

namespace Ui {

EditorPage::EditorPage(ControlRegistry &registry, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(12);

    // Left column: the task-pane bars.
    auto *bars = new QVBoxLayout;
    JvXPBar4 =
        registry.make<TaskPaneBar>(this, QStringLiteral("JvXPBar4"), QStringLiteral("Vos répertoires"));
    JvXPBar4->setToolTip(QStringLiteral("Une sélection de vos répertoires "));
    JvXPBar4->setIcon(Icons::named(QStringLiteral("folders")));
    for (const ShortcutFolder &item : ShortcutFolderTable())
        JvXPBar4->addItem(item.caption, Icons::named(item.picture));
    JvXPBar4->setExpanded(false);
    bars->addWidget(JvXPBar4);
    JvXPBar3 =
        registry.make<TaskPaneBar>(this, QStringLiteral("JvXPBar3"), QStringLiteral("Lancer sauvegarde"));
    JvXPBar3->setIcon(Icons::named(QStringLiteral("play")));
    JvXPBar3->addItem(QStringLiteral("Lancer sauvegarde"), Icons::named(QStringLiteral("play")));
    bars->addWidget(JvXPBar3);
    JvXPBar6 =
        registry.make<TaskPaneBar>(this, QStringLiteral("JvXPBar6"), QStringLiteral("Arrêter sauvegarde"));
    JvXPBar6->setIcon(Icons::named(QStringLiteral("stop")));
    JvXPBar6->addItem(QStringLiteral("Arrêter sauvegarde"), Icons::named(QStringLiteral("stop")));
    JvXPBar6->hide();
    bars->addWidget(JvXPBar6);
    bars->addStretch();
    layout->addLayout(bars);

    auto *steps = new QVBoxLayout;
    auto *source = new QGroupBox(QStringLiteral(" Dossier source "), this);
    auto *sourceForm = new QFormLayout(source);
    Edit13 = registry.make<QLineEdit>(source, QStringLiteral("Edit13"));
    SpeedButton2 = registry.make<QToolButton>(source, QStringLiteral("SpeedButton2"));
    SpeedButton2->setToolTip(QStringLiteral("Sélection du réperoire a sauvegarder"));
    SpeedButton2->setIcon(Icons::named(QStringLiteral("browse")));
    SpeedButton2->setIconSize(QSize(20, 20));
    Edit15 = registry.make<QLineEdit>(source, QStringLiteral("Edit15"), QStringLiteral("*.*"));
    CheckBox10 = registry.make<QCheckBox>(source, QStringLiteral("CheckBox10"),
                                          QStringLiteral("Inclure les sous répertoires"));
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(Edit13);
    sourceRow->addWidget(SpeedButton2);
    sourceForm->addRow(sourceRow);
    sourceForm->addRow(Edit15);
    sourceForm->addRow(CheckBox10);
    steps->addWidget(source);

    auto *devices = new QGroupBox(QStringLiteral("Périphériques de stockage USB"), this);
    auto *devicesLayout = new QVBoxLayout(devices);
    ComboBox_1 = registry.make<QComboBox>(devices, QStringLiteral("ComboBox_1"));
    ComboBox_1->setEditable(true);
    Edit14 = registry.make<QLineEdit>(devices, QStringLiteral("Edit14"));
    Edit14->hide();
    devicesLayout->addWidget(ComboBox_1);
    steps->addWidget(devices);
    steps->addStretch();
    layout->addLayout(steps, 1);
}

} // namespace Ui
