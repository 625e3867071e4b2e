#pragma once

#include <array>

#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace Ui {

class ControlRegistry;

// Page TabSheet10: the second step of the editor, hours, minutes and days of
// a backup line. No command reaches it while backups are not started by the clock.
class PlanningPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlanningPage)

public:
    PlanningPage(ControlRegistry &registry, QWidget *parent);

    // The day boxes in the order start-up unticks them.
    QList<QCheckBox *> dayBoxes() const;
    // The day boxes from Monday to Sunday, the order of a backup line.
    std::array<QCheckBox *, 7> weekDays() const;
    // Shows the line being edited: source folder and filter, target.
    void showJob(const QString &source, const QString &filter, const QString &target);

    QLabel *Label23 = nullptr; // source and filter
    QLabel *Label8 = nullptr;  // "Vers"
    QLabel *Label47 = nullptr; // target
    QLabel *Label1 = nullptr;  // "Minutes"
    QLabel *Label2 = nullptr;  // "Heures"
    QLabel *Label6 = nullptr;  // summary of the hours, minutes and days

    QSpinBox *Spinheures = nullptr;
    QSpinBox *SpinMinutes = nullptr;
    QCheckBox *CheckLundi = nullptr;
    QCheckBox *CheckMardi = nullptr;
    QCheckBox *CheckMercredi = nullptr;
    QCheckBox *CheckJeudi = nullptr;
    QCheckBox *CheckVendredi = nullptr;
    QCheckBox *CheckSamedi = nullptr;
    QCheckBox *CheckDimanche = nullptr;
    QPushButton *Button37 = nullptr; // "< Précédent": back to the first step
    QPushButton *Button32 = nullptr; // "Annuler"
};

} // namespace Ui
