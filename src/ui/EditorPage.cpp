#include "ui/EditorPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/ControlRegistry.h"

namespace Ui {

EditorPage::EditorPage(ControlRegistry &registry, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *source = new QGroupBox(QStringLiteral(" Dossier source "), this);
    auto *sourceForm = new QFormLayout(source);
    Edit13 = registry.make<QLineEdit>(source, QStringLiteral("Edit13"));
    Edit15 = registry.make<QLineEdit>(source, QStringLiteral("Edit15"), QStringLiteral("*.*"));
    CheckBox10 = registry.make<QCheckBox>(source, QStringLiteral("CheckBox10"),
                                          QStringLiteral("Inclure les sous répertoires"));
    sourceForm->addRow(Edit13);
    sourceForm->addRow(Edit15);
    sourceForm->addRow(CheckBox10);
    layout->addWidget(source);

    auto *devices = new QGroupBox(QStringLiteral("Périphériques de stockage USB"), this);
    auto *devicesLayout = new QVBoxLayout(devices);
    ComboBox_1 = registry.make<QComboBox>(devices, QStringLiteral("ComboBox_1"));
    ComboBox_1->setEditable(true);
    Edit14 = registry.make<QLineEdit>(devices, QStringLiteral("Edit14"));
    Edit14->hide();
    devicesLayout->addWidget(ComboBox_1);
    layout->addWidget(devices);
    layout->addStretch();
}

} // namespace Ui
