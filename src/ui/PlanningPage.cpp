// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PlanningPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/ControlRegistry.h"
#include "ui/Icons.h"
#include "ui/TaskPaneBar.h"
#include "ui/WindowMessages.h"

namespace Ui {

namespace {

// Day sets, Monday first.
constexpr unsigned kNoDay = 0;
// A day set uses one bit per day, with bit 0 for Monday up to bit 6 for Sunday, the order of
// weekDays(). 0x7f sets all seven bits; 0x1f sets Monday to Friday.
constexpr unsigned kEveryDay = 0x7f;
constexpr unsigned kMonday = 1u << 0;
constexpr unsigned kTuesday = 1u << 1;
constexpr unsigned kWeekDays = 0x1f;

// One item of the "Planificateur" bar. Choosing it shows its two paragraphs of help and ticks the
// boxes of days, leaving the hour and the minute as they are.
struct Planner
{
    const char *caption;
    Core::Message purpose; // the hint's first paragraph
    Core::Message steps;   // its second
    unsigned days;
};

// The index of an entry is the item number choosePlanner receives. The weekly planner ticks no day
// and leaves the choice to the user; the daily planner ticks all seven.
const Planner kPlanners[] = {
    {"Sauvegarde Hebdomadaire ?", WindowMessages::PlanWeekly, WindowMessages::PlanWeeklySteps, kNoDay},
    {"Sauvegarde Journalière ?", WindowMessages::PlanDaily, WindowMessages::PlanDailySteps, kEveryDay},
    {"Sauvegarde par Minutes/Heures ?", WindowMessages::PlanInterval, WindowMessages::PlanIntervalSteps,
     kNoDay},
};

// One ready-made planning. Choosing it sets the days, the hour and the minute together.
struct Example
{
    const char *caption;
    Core::Message hint;
    unsigned days;
    int hour;
    int minute;
};

// The entries with no day follow the rule the help page gives: with no day ticked, the hour and
// minute give an interval. Hour 1 and minute 0 mean every hour, and hour 0 and minute 3 mean every
// three minutes.
const Example kExamples[] = {
    {"Le Lundi à 12h30", WindowMessages::PlanExamples[0], kMonday, 12, 30},
    {"Le Lundi et le Mardi à 18h00", WindowMessages::PlanExamples[1], kMonday | kTuesday, 18, 0},
    {"Tous les jours à 14h00", WindowMessages::PlanExamples[2], kEveryDay, 14, 0},
    {"Du Lundi au Vendredi à 22h30", WindowMessages::PlanExamples[3], kWeekDays, 22, 30},
    {"Toutes les heures", WindowMessages::PlanExamples[4], kNoDay, 1, 0},
    {"Toutes les 3 minutes", WindowMessages::PlanExamples[5], kNoDay, 0, 3},
    {"Toutes les minutes", WindowMessages::PlanExamples[6], kNoDay, 0, 1},
};

} // namespace

PlanningPage::PlanningPage(ControlRegistry &registry, QWidget *parent)
    : QWidget(parent)
{
    // The build steps create every control before the layouts below place them, so they must run
    // first. Any pointer still null here would be added to a layout as nothing.
    buildTaskPane(registry);
    buildJob(registry);
    buildPlanning(registry);
    buildCommands(registry);

    auto *pane = new QVBoxLayout;
    pane->setSpacing(8);
    for (TaskPaneBar *bar : {plannerBar, examplesBar}) {
        // Only the horizontal policy is replaced, so the bars fit the width of the pane and keep
        // their own height behaviour.
        bar->setSizePolicy(QSizePolicy::Preferred, bar->sizePolicy().verticalPolicy());
        pane->addWidget(bar);
    }
    pane->addWidget(helpButton);
    pane->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button37);
    buttons->addStretch();
    // The back button stays on the left and the other three are grouped on the right, after the
    // stretch.
    for (QPushButton *button : {testButton, saveButton, Button32})
        buttons->addWidget(button);

    auto *steps = new QVBoxLayout;
    steps->addWidget(jobGroup);
    steps->addWidget(planGroup);
    steps->addWidget(Label48);
    steps->addStretch();
    steps->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(12);
    layout->addLayout(pane);
    // The steps take all extra width, so the task pane keeps its preferred width.
    layout->addLayout(steps, 1);

    // These signals are connected after the build, so setting the minute to 1 there emits no
    // planningChanged.
    for (QCheckBox *day : dayBoxes())
        connect(day, &QCheckBox::toggled, this, &PlanningPage::planningChanged);
    for (QSpinBox *spin : {Spinheures, SpinMinutes})
        connect(spin, &QSpinBox::valueChanged, this, &PlanningPage::planningChanged);
    connect(saveButton, &QPushButton::clicked, this, &PlanningPage::saveRequested);
    connect(testButton, &QPushButton::clicked, this, &PlanningPage::runRequested);
    connect(helpButton, &QToolButton::clicked, this, &PlanningPage::helpRequested);
    connect(Button37, &QPushButton::clicked, this, &PlanningPage::backRequested);
    connect(Button32, &QPushButton::clicked, this, &PlanningPage::cancelRequested);
}

void PlanningPage::buildTaskPane(ControlRegistry &registry)
{
    plannerBar =
        registry.make<TaskPaneBar>(this, QStringLiteral("plannerBar"), QStringLiteral("Planificateur"));
    plannerBar->setToolTip(QStringLiteral("Cliquer ici pour obtenir de l'aide"));
    plannerBar->setIcon(Icons::named(QStringLiteral("schedule")));
    // Item names are the bar's name followed by a number, e.g. "plannerBarItem1", which keeps
    // every name unique within the page.
    const auto item = [this, &registry](const TaskPaneBar *bar, int number) {
        return registry.make<QToolButton>(this, bar->objectName() + QStringLiteral("Item%1").arg(number));
    };
    int number = 0;
    for (const Planner &planner : kPlanners)
        plannerBar->addItem(item(plannerBar, ++number), QString::fromUtf8(planner.caption),
                            Icons::named(QStringLiteral("help")));
    connect(plannerBar, &TaskPaneBar::itemClicked, this, &PlanningPage::choosePlanner);

    examplesBar = registry.make<TaskPaneBar>(this, QStringLiteral("examplesBar"), QStringLiteral("Exemples"));
    examplesBar->setToolTip(QStringLiteral("Exemples de planifications"));
    examplesBar->setIcon(Icons::named(QStringLiteral("history")));
    // The count starts again, so the examples are also numbered from 1.
    number = 0;
    for (const Example &example : kExamples)
        examplesBar->addItem(item(examplesBar, ++number), QString::fromUtf8(example.caption),
                             Icons::named(QStringLiteral("schedule")));
    // Only the planner bar starts open; the examples stay folded until the user opens them.
    examplesBar->setExpanded(false);
    connect(examplesBar, &TaskPaneBar::itemClicked, this, &PlanningPage::chooseExample);

    helpButton = registry.make<QToolButton>(this, QStringLiteral("helpButton"));
    helpButton->setText(QStringLiteral("Programmation Répétitive"));
    helpButton->setToolTip(QStringLiteral("Exemple de programmation"));
    helpButton->setIcon(Icons::named(QStringLiteral("help")));
    helpButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    helpButton->setAutoRaise(true);
}

void PlanningPage::buildJob(ControlRegistry &registry)
{
    jobGroup =
        registry.make<QGroupBox>(this, QStringLiteral("jobGroup"), QStringLiteral(" Votre sauvegarde "));
    Label23 = registry.make<QLabel>(jobGroup, QStringLiteral("Label23"));
    Label8 = registry.make<QLabel>(jobGroup, QStringLiteral("Label8"), QStringLiteral("Vers"));
    Label47 = registry.make<QLabel>(jobGroup, QStringLiteral("Label47"));
    for (QLabel *folder : {Label23, Label47}) {
        QFont font = folder->font();
        font.setBold(true);
        folder->setFont(font);
        // The folders are bold and can be selected with the mouse, so a path can be copied from
        // them.
        folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    auto *layout = new QVBoxLayout(jobGroup);
    layout->setSpacing(3);
    layout->addWidget(Label23);
    layout->addWidget(Label8);
    layout->addWidget(Label47);
}

void PlanningPage::buildPlanning(ControlRegistry &registry)
{
    planGroup = registry.make<QGroupBox>(this, QStringLiteral("planGroup"),
                                         QStringLiteral(" Planifier votre sauvegarde "));
    Label2 = registry.make<QLabel>(planGroup, QStringLiteral("Label2"), QStringLiteral("Heures"));
    Spinheures = registry.make<QSpinBox>(planGroup, QStringLiteral("Spinheures"));
    // The ranges are those of a clock: hours 0 to 23 and minutes 0 to 59.
    Spinheures->setRange(0, 23);
    Spinheures->setToolTip(QStringLiteral("Indiquer ici l'heure"));
    Label1 = registry.make<QLabel>(planGroup, QStringLiteral("Label1"), QStringLiteral("Minutes"));
    SpinMinutes = registry.make<QSpinBox>(planGroup, QStringLiteral("SpinMinutes"));
    SpinMinutes->setRange(0, 59);
    // Hour 0, minute 1 and no day ticked is the "Toutes les minutes" example, which matches the
    // starting text of Label6.
    SpinMinutes->setValue(1);
    SpinMinutes->setToolTip(QStringLiteral("Indiquer ici les minutes"));
    for (QSpinBox *spin : {Spinheures, SpinMinutes})
        spin->setFixedWidth(70);

    // Two rows, so that every day keeps its whole name.
    auto *days = new QGridLayout;
    int position = 0;
    // Boxes fill rows of four in the order created: Monday (0) is at row 0, column 0, Friday (4)
    // at row 1, column 0, and Sunday (6) at row 1, column 2.
    const auto day = [&](const char *name, const char *caption) {
        auto *box =
            registry.make<QCheckBox>(planGroup, QString::fromLatin1(name), QString::fromUtf8(caption));
        box->setToolTip(QStringLiteral("Cocher le ou les jours souhaités"));
        days->addWidget(box, position / 4, position % 4);
        ++position;
        return box;
    };
    CheckLundi = day("CheckLundi", "Lundi");
    CheckMardi = day("CheckMardi", "Mardi");
    CheckMercredi = day("CheckMercredi", "Mercredi");
    CheckJeudi = day("CheckJeudi", "Jeudi");
    CheckVendredi = day("CheckVendredi", "Vendredi");
    CheckSamedi = day("CheckSamedi", "Samedi");
    CheckDimanche = day("CheckDimanche", "Dimanche");

    Label6 = registry.make<QLabel>(planGroup, QStringLiteral("Label6"),
                                   QStringLiteral("Programmation toutes les minutes"));
    QFont summary = Label6->font();
    summary.setBold(true);
    Label6->setFont(summary);
    Label6->setWordWrap(true);

    auto *grid = new QGridLayout(planGroup);
    // Column 2 takes the extra width, so the spin boxes keep their fixed width on the left.
    grid->setColumnStretch(2, 1);
    Label2->setBuddy(Spinheures);
    Label1->setBuddy(SpinMinutes);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Spinheures, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(SpinMinutes, 1, 1);
    grid->addWidget(registry.make<QLabel>(planGroup, QStringLiteral("daysCaption"), QStringLiteral("Jours")),
                    2, 0, Qt::AlignTop);
    // The days span columns 1 and 2, so the grid of four boxes can be wider than the spin boxes.
    grid->addLayout(days, 2, 1, 1, 2);
    grid->addItem(new QSpacerItem(0, 6), 3, 0);
    grid->addWidget(Label6, 4, 0, 1, 3);

    Label48 = registry.make<QLabel>(this, QStringLiteral("Label48"));
    Label48->setWordWrap(true);
    // The placeholder role dims the help, setting it apart from the planning itself.
    Label48->setForegroundRole(QPalette::PlaceholderText);
}

void PlanningPage::buildCommands(ControlRegistry &registry)
{
    Button37 = registry.make<QPushButton>(this, QStringLiteral("Button37"), QStringLiteral("< Précédent"));
    Button37->setToolTip(QStringLiteral("Revenir sur le choix des répertoires"));
    testButton =
        registry.make<QPushButton>(this, QStringLiteral("testButton"), QStringLiteral("Tester la copie"));
    testButton->setIcon(Icons::named(QStringLiteral("play")));
    saveButton =
        registry.make<QPushButton>(this, QStringLiteral("saveButton"), QStringLiteral("   Enregistrer"));
    saveButton->setIcon(Icons::named(QStringLiteral("save")));
    saveButton->setDefault(true);
    Button32 = registry.make<QPushButton>(this, QStringLiteral("Button32"), QStringLiteral("Annuler"));
    Button32->setIcon(Icons::named(QStringLiteral("cancel")));
}

void PlanningPage::choosePlanner(int item)
{
    // An index outside the table is ignored, leaving the page unchanged.
    if (item < 0 || item >= static_cast<int>(std::size(kPlanners)))
        return;
    const Planner &planner = kPlanners[item];
    // The purpose and the steps are separated by a blank line, making two paragraphs.
    Label48->setText(m_texts.text(planner.purpose) + QStringLiteral("\n\n") + m_texts.text(planner.steps));
    const std::array<QCheckBox *, 7> days = weekDays();
    for (std::size_t day = 0; day < days.size(); ++day)
        days[day]->setChecked((planner.days >> day) & 1u);
}

void PlanningPage::chooseExample(int item)
{
    if (item < 0 || item >= static_cast<int>(std::size(kExamples)))
        return;
    const Example &example = kExamples[item];
    Label48->setText(m_texts.text(example.hint));
    const std::array<QCheckBox *, 7> days = weekDays();
    for (std::size_t day = 0; day < days.size(); ++day)
        days[day]->setChecked((example.days >> day) & 1u);
    // Each change of value emits planningChanged on its own, so listeners can see a mixed state:
    // going from 0:03 to 12:30, they first see 12:03.
    Spinheures->setValue(example.hour);
    SpinMinutes->setValue(example.minute);
}

QList<QCheckBox *> PlanningPage::dayBoxes() const
{
    // This list begins with Sunday, unlike weekDays(); a day set must never be read against it.
    return {CheckDimanche, CheckLundi, CheckMardi, CheckMercredi, CheckJeudi, CheckVendredi, CheckSamedi};
}

void PlanningPage::clearDays()
{
    for (QCheckBox *day : dayBoxes())
        day->setChecked(false);
}

std::array<QCheckBox *, 7> PlanningPage::weekDays() const
{
    // Monday first, the same order as the bits of a day set: index i here is bit i.
    return {CheckLundi, CheckMardi, CheckMercredi, CheckJeudi, CheckVendredi, CheckSamedi, CheckDimanche};
}

void PlanningPage::showJob(const QString &source, const QString &filter, const QString &target)
{
    Label23->setText(source + QLatin1Char('/') + filter);
    Label47->setText(target);
}

} // namespace Ui
