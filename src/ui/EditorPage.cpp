// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/EditorPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "devices/DeviceList.h"
#include "platform/DriveDesignation.h"
#include "ui/ControlRegistry.h"
#include "ui/Icons.h"
#include "ui/ShortcutFolders.h"
#include "ui/SourceFolderPicker.h"
#include "ui/TaskPaneBar.h"
#include "ui/WindowMessages.h"

namespace Ui {

namespace {

// The device list's items read unescaped, and those plugged in now stand out in bold.
class DeviceDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        // The model keeps the raw target string; readableTarget is applied only to the text drawn,
        // before the base class formats it.
        return QStyledItemDelegate::displayText(Platform::readableTarget(value.toString()), locale);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills text, font and palette first, so the bold set below is not
        // overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        // An item with no PluggedRole data converts to false and keeps the regular weight.
        if (index.data(Devices::DeviceList::PluggedRole).toBool())
            option->font.setBold(true);
    }
};

// The label is made through the registry under its name, like every other control, and wraps so
// long captions take several lines.
QLabel *wrappedLabel(ControlRegistry &registry, QWidget *parent, const QString &name, const QString &caption)
{
    auto *label = registry.make<QLabel>(parent, name, caption);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The three build steps must run first: they create the member widgets that the layouts and
// connections below use, and those pointers are null until then.
EditorPage::EditorPage(ControlRegistry &registry, QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Programmation "));
    buildTaskPane(registry);
    buildSource(registry);
    buildDevices(registry);

    Button31 = registry.make<QPushButton>(this, QStringLiteral("Button31"), QStringLiteral("Enregistrer"));
    Button31->setIcon(Icons::named(QStringLiteral("save")));
    // Saving starts disabled. Nothing in this file enables it; the button is passed on through
    // lineFields.
    Button31->setEnabled(false);
    nextButton = registry.make<QPushButton>(this, QStringLiteral("nextButton"), QStringLiteral("Suivant >"));
    nextButton->setToolTip(QStringLiteral("Planifier les heures et les jours de la sauvegarde"));
    Button7 = registry.make<QPushButton>(this, QStringLiteral("Button7"), QStringLiteral("Enregistrer"));
    // Button7 and Button39 stay hidden but are still connected below, so a click sent to them
    // still emits saveRequested or archiveNameRequested.
    Button7->hide();
    Button39 = registry.make<QPushButton>(this, QStringLiteral("Button39"));
    Button39->hide();

    auto *pane = new QVBoxLayout;
    pane->setSpacing(8);
    // The bars stack top to bottom in this order. JvXPBar6 was hidden in buildTaskPane, so three
    // show until it is made visible.
    for (TaskPaneBar *bar : {JvXPBar4, JvXPBar3, JvXPBar6, JvXPBar7}) {
        // One column: every bar as wide as the widest.
        bar->setSizePolicy(QSizePolicy::Preferred, bar->sizePolicy().verticalPolicy());
        pane->addWidget(bar);
    }
    // The stretch keeps the bars at the top of the column.
    pane->addStretch();

    auto *steps = new QVBoxLayout;
    steps->addWidget(GroupBox2);
    steps->addWidget(GroupBox9);
    steps->addStretch();
    auto *buttons = new QHBoxLayout;
    // The leading stretch pushes the two buttons to the right. The stretch above them keeps them
    // under the group boxes at the bottom.
    buttons->addStretch();
    buttons->addWidget(Button31);
    buttons->addWidget(nextButton);
    steps->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(12);
    layout->addLayout(pane);
    // Stretch factor 1 gives any extra width to the steps column; the task pane keeps its
    // preferred width.
    layout->addLayout(steps, 1);

    // setText also emits textChanged, so showLine and setTarget emit lineChanged as well as typing
    // does, once for each field that changes.
    for (QLineEdit *field : {Edit13, Edit15, Edit14})
        connect(field, &QLineEdit::textChanged, this, &EditorPage::lineChanged);
    connect(CheckBox10, &QCheckBox::toggled, this, &EditorPage::lineChanged);
    // Three controls lead to the same saveRequested: the task pane bar, the visible button and the
    // hidden one.
    connect(JvXPBar7, &TaskPaneBar::clicked, this, &EditorPage::saveRequested);
    connect(Button31, &QPushButton::clicked, this, &EditorPage::saveRequested);
    connect(Button7, &QPushButton::clicked, this, &EditorPage::saveRequested);
    connect(nextButton, &QPushButton::clicked, this, &EditorPage::planningRequested);
    connect(Button39, &QPushButton::clicked, this, &EditorPage::archiveNameRequested);
    connect(JvXPBar3, &TaskPaneBar::clicked, this, &EditorPage::runRequested);
    connect(JvXPBar6, &TaskPaneBar::clicked, this, &EditorPage::stopRequested);
}

Schedule::LineFields EditorPage::lineFields() const
{
    // The braces fill LineFields position by position: source, filter, target, subfolders, then
    // Button31, JvXPBar3 and JvXPBar7. Reordering them here swaps controls.
    return {Edit13, Edit15, Edit14, CheckBox10, Button31, JvXPBar3, JvXPBar7};
}

Backup::EditorCommands EditorPage::jobCommands() const
{
    // Start first, then stop.
    return {JvXPBar3, JvXPBar6};
}

Devices::DeviceControls EditorPage::deviceControls(Core::MessageLabels messages) const
{
    // A device plugged in now in colour, one only remembered in grey.
    const QIcon drive = style()->standardIcon(QStyle::SP_DriveHDIcon);
    // The option takes its state and palette from the device list, so the grey picture is made as
    // that list would draw a disabled icon.
    QStyleOption option;
    option.initFrom(ComboBox_1);
    // Only a 16-pixel pixmap is greyed, so the grey icon has that one size.
    const QIcon greyDrive(style()->generatedIconPixmap(QIcon::Disabled, drive.pixmap(16), &option));
    return {ComboBox_1, Edit14, forgetDevice, drive, greyDrive, std::move(messages)};
}

SourceFolderPicker *EditorPage::addSourcePicker(Platform::Dialogs &dialogs,
                                                const Core::FailureRouter &failures,
                                                Core::MessageLabels texts)
{
    // The picker is parented to the page and is deleted with it. The returned pointer is not the
    // caller's to delete.
    return new SourceFolderPicker(*Edit13, *SpeedButton2, *JvXPBar4, dialogs, failures, std::move(texts),
                                  this);
}

void EditorPage::setTarget(const QString &target)
{
    // Only the hidden target field changes here, unlike showLine, which also sets the device
    // list's text.
    Edit14->setText(target);
}

void EditorPage::showLine(const Schedule::ScheduleLine &line)
{
    Edit13->setText(line.source);
    Edit14->setText(line.target);
    // The list's edit text is set too, so the visible device list shows the line's target.
    ComboBox_1->setEditText(line.target);
    Edit15->setText(line.filter);
    // Subfolders are stored as text. Only exactly "1" checks the box; any other value, empty
    // included, clears it.
    CheckBox10->setChecked(line.subfolders == QLatin1String("1"));
}

void EditorPage::showTexts(const Core::MessageLabels &texts)
{
    // lineEdit() exists only because buildDevices made the list editable; a non-editable combo box
    // has none.
    ComboBox_1->lineEdit()->setPlaceholderText(texts.text(WindowMessages::DevicePlaceholder));
}

void EditorPage::buildTaskPane(ControlRegistry &registry)
{
    // Each bar is made through the registry under its name, parented to the page, with its hint
    // and picture.
    const auto bar = [this, &registry](const QString &name, const QString &caption, const QString &hint,
                                       const QString &picture) {
        auto *made = registry.make<TaskPaneBar>(this, name, caption);
        made->setToolTip(hint);
        made->setIcon(Icons::named(picture));
        return made;
    };
    JvXPBar4 = bar(QStringLiteral("JvXPBar4"), QStringLiteral("Vos répertoires"),
                   QStringLiteral("Une sélection de vos répertoires "), QStringLiteral("folders"));
    int number = 0;
    // There is one button for each entry of ShortcutFolderTable, in table order. The pre-increment
    // numbers the names from 1: JvXPBar4Item1, JvXPBar4Item2 and so on.
    for (const ShortcutFolder &item : ShortcutFolderTable())
        JvXPBar4->addItem(registry.make<QToolButton>(this, QStringLiteral("JvXPBar4Item%1").arg(++number)),
                          item.caption, Icons::named(item.picture));
    // The shortcut folders start folded away.
    JvXPBar4->setExpanded(false);
    JvXPBar3 = bar(QStringLiteral("JvXPBar3"), QStringLiteral("Lancer sauvegarde"),
                   QStringLiteral("Faire une sauvegarde avant d'enregistrer"), QStringLiteral("play"));
    JvXPBar6 = bar(QStringLiteral("JvXPBar6"), QStringLiteral("Arrêter sauvegarde"), QString(),
                   QStringLiteral("stop"));
    // Only the start bar shows at first; jobCommands hands both to the code that shows one at a
    // time.
    JvXPBar6->hide();
    JvXPBar7 = bar(QStringLiteral("JvXPBar7"), QStringLiteral("Enregistrer"),
                   QStringLiteral("Enregistrer votre programmation de sauvegarde"), QStringLiteral("save"));
}

void EditorPage::buildSource(ControlRegistry &registry)
{
    GroupBox2 =
        registry.make<QGroupBox>(this, QStringLiteral("GroupBox2"), QStringLiteral(" Dossier source "));
    Label49 =
        wrappedLabel(registry, GroupBox2, QStringLiteral("Label49"),
                     QStringLiteral("Sélectionner le répertoire que vous souhaitez sauvegarder sur votre "
                                    "périphérique USB."));
    Edit13 = registry.make<QLineEdit>(GroupBox2, QStringLiteral("Edit13"));
    SpeedButton2 = registry.make<QToolButton>(GroupBox2, QStringLiteral("SpeedButton2"));
    SpeedButton2->setToolTip(QStringLiteral("Sélection du répertoire à sauvegarder"));
    SpeedButton2->setIcon(Icons::named(QStringLiteral("browse")));
    SpeedButton2->setIconSize(QSize(20, 20));
    Label50 = wrappedLabel(registry, GroupBox2, QStringLiteral("Label50"),
                           QStringLiteral("Indiquer les types de fichiers à sauvegarder (*.* = tous, "
                                          "*.doc=fichiers word)"));
    // The filter starts at "*.*", every file.
    Edit15 = registry.make<QLineEdit>(GroupBox2, QStringLiteral("Edit15"), QStringLiteral("*.*"));
    Edit15->setMaximumWidth(200);
    Label51 = wrappedLabel(registry, GroupBox2, QStringLiteral("Label51"),
                           QStringLiteral("Lors de cette sauvegarde, souhaitez-vous copier les "
                                          "sous-répertoires qui se trouvent"));
    Label52 = wrappedLabel(registry, GroupBox2, QStringLiteral("Label52"),
                           QStringLiteral("dans le dossier que vous venez de sélectionner."));
    CheckBox10 = registry.make<QCheckBox>(GroupBox2, QStringLiteral("CheckBox10"),
                                          QStringLiteral("Inclure les sous répertoires"));

    // A buddy makes its label pass keyboard focus to the field when the label's shortcut is used.
    Label49->setBuddy(Edit13);
    Label50->setBuddy(Edit15);

    // The browse button sits right after the source field on the same row.
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(Edit13);
    sourceRow->addWidget(SpeedButton2);

    // Labels that wrap sit directly in the group's layout, which gives them the height their width needs.
    auto *layout = new QVBoxLayout(GroupBox2);
    layout->setSpacing(3);
    layout->addWidget(Label49);
    layout->addLayout(sourceRow);
    layout->addSpacing(6);
    layout->addWidget(Label50);
    layout->addWidget(Edit15);
    layout->addSpacing(6);
    layout->addWidget(Label51);
    layout->addWidget(Label52);
    layout->addWidget(CheckBox10);
}

void EditorPage::buildDevices(ControlRegistry &registry)
{
    GroupBox9 = registry.make<QGroupBox>(this, QStringLiteral("GroupBox9"),
                                         QStringLiteral("Périphériques de stockage USB"));
    Label9 = wrappedLabel(registry, GroupBox9, QStringLiteral("Label9"),
                          QStringLiteral("Sélectionner votre Périphérique de stockage USB qui recevra la "
                                         "sauvegarde"));
    ComboBox_1 = registry.make<QComboBox>(GroupBox9, QStringLiteral("ComboBox_1"));
    // The list is editable so a target can be typed that is not in it, and so it has the line edit
    // that showTexts uses.
    ComboBox_1->setEditable(true);
    // The delegate is parented to the list and is deleted with it.
    ComboBox_1->setItemDelegate(new DeviceDelegate(ComboBox_1));
    forgetDevice = registry.make<QToolButton>(GroupBox9, QStringLiteral("forgetDevice"));
    forgetDevice->setText(QStringLiteral("Oublier ce périphérique"));
    forgetDevice->setToolTip(
        QStringLiteral("Retirer le périphérique affiché de la liste ; il y revient quand "
                       "il est de nouveau branché"));
    forgetDevice->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    forgetDevice->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Edit14 = registry.make<QLineEdit>(GroupBox9, QStringLiteral("Edit14"));
    // The target field stays hidden; it carries the target for lineFields and deviceControls while
    // the device list shows it.
    Edit14->hide();
    Label84 = wrappedLabel(registry, GroupBox9, QStringLiteral("Label84"),
                           QStringLiteral("Si aucun matériel USB n'est présent dans la liste,"));
    Label85 = wrappedLabel(registry, GroupBox9, QStringLiteral("Label85"),
                           QStringLiteral("retirer vos clés, disques usb etc.. de votre ordinateur puis "
                                          "rebrancher les."));
    // The advice, set apart from the list.
    for (QLabel *label : {Label84, Label85}) {
        // The font is copied, made italic and set back, so every other font setting is kept.
        QFont font = label->font();
        font.setItalic(true);
        label->setFont(font);
    }

    Label9->setBuddy(ComboBox_1);

    auto *layout = new QVBoxLayout(GroupBox9);
    layout->setSpacing(3);
    layout->addWidget(Label9);
    auto *deviceRow = new QHBoxLayout;
    // The list takes the spare width; the forget button keeps its size.
    deviceRow->addWidget(ComboBox_1, 1);
    deviceRow->addWidget(forgetDevice);
    layout->addLayout(deviceRow);
    layout->addSpacing(6);
    layout->addWidget(Label84);
    layout->addWidget(Label85);
}

} // namespace Ui
