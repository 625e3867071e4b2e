// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MessageLabelsPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/ControlRegistry.h"

namespace Ui {

// Every label is made through the registry with its name and French caption and stacked in one
// vertical layout, in the order written here.
MessageLabelsPage::MessageLabelsPage(ControlRegistry &registry, QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Additional Strings"));
    auto *layout = new QVBoxLayout(this);
    // The lambda makes the label, adds it to the layout and returns it, so the member can be set
    // in the same step.
    const auto label = [&](const char *name, const char *caption) {
        auto *piece = registry.make<QLabel>(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        layout->addWidget(piece);
        return piece;
    };
    Label32 = label("Label32", "et");
    Label33 = label("Label33", " tout(es) les ");
    Label34 = label("Label34", "à ");
    // Monday first, Sunday last: editorWords hands the array on in this order.
    dayLabels = {label("Label35", " le lundi"),    label("Label36", " le mardi"),
                 label("Label37", " le mercredi"), label("Label38", " le jeudi"),
                 label("Label39", " le vendredi"), label("Label40", " le samedi"),
                 label("Label41", " le dimanche")};
    Label42 = label("Label42", "Programmation ");
    Label43 = label("Label43", "Sauvegarde de");
    Label44 = label("Label44", "impossible de copier sur un même répertoire");
    Label45 = label("Label45", "Vous devez sélectionner un répertoire ou un disque autre que /");
    Label46 = label("Label46", "une copie est en cours");
    Edit21 = registry.make<QLineEdit>(this, QStringLiteral("Edit21"));
    layout->addWidget(Edit21);
}

// Message labels go into the layout the constructor set, after Edit21. m_messages is keyed by the
// label's resulting object name; a duplicate name replaces the earlier entry, so caption returns
// the later label's text while the earlier label stays a child.
void MessageLabelsPage::addMessages(ControlRegistry &registry, std::span<const Core::Message> messages)
{
    for (const Core::Message &message : messages) {
        auto *label =
            registry.make<QLabel>(this, QString::fromLatin1(message.name), QString::fromUtf8(message.french));
        layout()->addWidget(label);
        m_messages.insert(label->objectName(), label);
    }
}

void MessageLabelsPage::addMessages(ControlRegistry &registry,
                                    std::initializer_list<std::span<const Core::Message>> lists)
{
    // Each span is added in turn, in the order the list gives them.
    for (const std::span<const Core::Message> messages : lists)
        addMessages(registry, messages);
}

QString MessageLabelsPage::caption(const QString &name) const
{
    // Looked up while a backup runs, for every file: by name at once, not through all the children.
    if (const QLabel *label = m_messages.value(name))
        return label->text();
    // The constructor's labels, Label32 to Label46, are not in m_messages and are found here;
    // Edit21 is no QLabel, so its name gives an empty string, as does any unknown name.
    const auto *label = findChild<const QLabel *>(name, Qt::FindDirectChildrenOnly);
    return label ? label->text() : QString();
}

} // namespace Ui
