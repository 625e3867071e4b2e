#include "ui/PlanningPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>

#include "ui/ControlRegistry.h"

namespace Ui {

PlanningPage::PlanningPage(ControlRegistry &registry, QWidget *parent)
    : QWidget(parent)
{
    auto *form = new QFormLayout(this);
    Spinheures = registry.make<QSpinBox>(this, QStringLiteral("Spinheures"));
    Spinheures->setRange(0, 23);
    SpinMinutes = registry.make<QSpinBox>(this, QStringLiteral("SpinMinutes"));
    SpinMinutes->setRange(0, 59);
    form->addRow(QStringLiteral("Heures"), Spinheures);
    form->addRow(QStringLiteral("Minutes"), SpinMinutes);

    auto *days = new QHBoxLayout;
    const auto day = [&](const char *name, const char *caption) {
        auto *box = registry.make<QCheckBox>(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        days->addWidget(box);
        return box;
    };
    CheckLundi = day("CheckLundi", "Lundi");
    CheckMardi = day("CheckMardi", "Mardi");
    CheckMercredi = day("CheckMercredi", "Mercredi");
    CheckJeudi = day("CheckJeudi", "Jeudi");
    CheckVendredi = day("CheckVendredi", "Vendredi");
    CheckSamedi = day("CheckSamedi", "Samedi");
    CheckDimanche = day("CheckDimanche", "Dimanche");
    form->addRow(days);
}

QList<QCheckBox *> PlanningPage::dayBoxes() const
{
    return {CheckDimanche, CheckLundi, CheckMardi, CheckMercredi, CheckJeudi, CheckVendredi, CheckSamedi};
}

} // namespace Ui
