// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PlanningHelpPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ControlRegistry.h"
#include "ui/Icons.h"

namespace Ui {

namespace {

// One paragraph of the help. name is the registry name of its label; a heading is bold with space
// above it, other lines are indented beneath it.
struct Line
{
    const char *name;
    const char *caption;
    bool heading;
};

// The order of the entries is the order on the page. Each heading comes before the examples it
// introduces.
const Line kLines[] = {
    {"exampleTitle", "Exemple de programmation:", true},
    {"intervalTitle", "Sauvegarde toutes les X minutes ou toutes les X heures : ne cocher aucun jour.", true},
    {"intervalMinutes",
     "Sélectionner 0 dans les heures et 15 dans les minutes. une sauvegarde sera lancée toutes les 15 "
     "minutes "
     "(à 0h00, 0h15, 0h30 ...)",
     false},
    {"intervalHours",
     "Sélectionner 2 dans les heures et 0 dans les minutes. une sauvegarde sera lancée toutes les 2 heures "
     "(à 0h00, 2h00, 4h00 ...)",
     false},
    {"dayTitle", "Sauvegarde à heure fixe : cocher un ou plusieurs jours.", true},
    {"dayDaily",
     "Sélectionner 14 dans les heures, 0 dans les minutes et cocher tous les jours. une sauvegarde sera "
     "lancée "
     "tous les jours à 14h00",
     false},
    {"dayTwoDays",
     "Sélectionner 12 dans les heures et cocher le lundi et le mardi. une sauvegarde sera lancée à 12h00 le "
     "lundi et le mardi",
     false},
};

} // namespace

PlanningHelpPage::PlanningHelpPage(ControlRegistry &registry, QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Programmation Répétitive"));
    auto *layout = new QVBoxLayout(this);
    // The title repeats the window title, so both show the same caption.
    auto *title = registry.make<QLabel>(this, QStringLiteral("helpTitle"), windowTitle());
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // The title's size is 1.2 times the label's, e.g. 10 points become 12.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);
    layout->addWidget(title);

    for (const Line &line : kLines) {
        auto *label =
            registry.make<QLabel>(this, QString::fromLatin1(line.name), QString::fromUtf8(line.caption));
        label->setWordWrap(true);
        if (line.heading) {
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
            // The space is added before the heading, so it separates each group from the one above
            // it.
            layout->addSpacing(8);
        } else {
            label->setIndent(16);
        }
        layout->addWidget(label);
    }
    // The stretch keeps the back button at the bottom, however short the text is.
    layout->addStretch();

    backButton =
        registry.make<QPushButton>(this, QStringLiteral("backButton"), QStringLiteral("< Précédent"));
    backButton->setToolTip(QStringLiteral("Revenir à la planification"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(backButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The page only emits the signal; whoever owns the pages changes the page shown.
    connect(backButton, &QPushButton::clicked, this, &PlanningHelpPage::backRequested);
}

} // namespace Ui
