#include "ui/PlanningPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/ControlRegistry.h"
#include "ui/Icons.h"

namespace Ui {

PlanningPage::PlanningPage(ControlRegistry &registry, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);

    auto *summary = new QGroupBox(QStringLiteral("Sauvegarde"), this);
    auto *summaryForm = new QFormLayout(summary);
    Label23 = registry.make<QLabel>(summary, QStringLiteral("Label23"));
    Label47 = registry.make<QLabel>(summary, QStringLiteral("Label47"));
    Label8 = registry.make<QLabel>(summary, QStringLiteral("Label8"), QStringLiteral("Vers"));
    summaryForm->addRow(QStringLiteral("Source"), Label23);
    summaryForm->addRow(Label8, Label47);
    layout->addWidget(summary);

    auto *when = new QGroupBox(QStringLiteral("Heure et jours"), this);
    auto *form = new QFormLayout(when);
    Spinheures = registry.make<QSpinBox>(when, QStringLiteral("Spinheures"));
    Spinheures->setRange(0, 23);
    SpinMinutes = registry.make<QSpinBox>(when, QStringLiteral("SpinMinutes"));
    SpinMinutes->setRange(0, 59);
    for (QSpinBox *spin : {Spinheures, SpinMinutes})
        spin->setFixedWidth(70);
    Label2 = registry.make<QLabel>(when, QStringLiteral("Label2"), QStringLiteral("Heures"));
    Label1 = registry.make<QLabel>(when, QStringLiteral("Label1"), QStringLiteral("Minutes"));
    form->addRow(Label2, Spinheures);
    form->addRow(Label1, SpinMinutes);

    auto *days = new QHBoxLayout;
    const auto day = [&](const char *name, const char *caption) {
        auto *box = registry.make<QCheckBox>(when, QString::fromLatin1(name), QString::fromUtf8(caption));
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
    Label6 = registry.make<QLabel>(when, QStringLiteral("Label6"),
                                   QStringLiteral("Programmation toutes les minutes"));
    form->addRow(Label6);
    layout->addWidget(when);
    layout->addStretch();

    Button37 = registry.make<QPushButton>(this, QStringLiteral("Button37"), QStringLiteral("< Précédent"));
    Button37->setToolTip(QStringLiteral("Revenir sur le choix des répertoires"));
    Button32 = registry.make<QPushButton>(this, QStringLiteral("Button32"), QStringLiteral("Annuler"));
    Button32->setIcon(Icons::named(QStringLiteral("cancel")));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button37);
    buttons->addWidget(Button32);
    layout->addLayout(buttons);
}

QList<QCheckBox *> PlanningPage::dayBoxes() const
{
    return {CheckDimanche, CheckLundi, CheckMardi, CheckMercredi, CheckJeudi, CheckVendredi, CheckSamedi};
}

std::array<QCheckBox *, 7> PlanningPage::weekDays() const
{
    return {CheckLundi, CheckMardi, CheckMercredi, CheckJeudi, CheckVendredi, CheckSamedi, CheckDimanche};
}

void PlanningPage::showJob(const QString &source, const QString &filter, const QString &target)
{
    Label23->setText(source + QLatin1Char('/') + filter);
    Label47->setText(target);
}

} // namespace Ui
