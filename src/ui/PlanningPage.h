#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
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

    QSpinBox *Spinheures = nullptr;
    QSpinBox *SpinMinutes = nullptr;
    QCheckBox *CheckLundi = nullptr;
    QCheckBox *CheckMardi = nullptr;
    QCheckBox *CheckMercredi = nullptr;
    QCheckBox *CheckJeudi = nullptr;
    QCheckBox *CheckVendredi = nullptr;
    QCheckBox *CheckSamedi = nullptr;
    QCheckBox *CheckDimanche = nullptr;
};

} // namespace Ui
