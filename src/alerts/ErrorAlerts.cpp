#include "alerts/ErrorAlerts.h"

#include <QApplication>
#include <QCheckBox>

namespace Alerts {

BeepAndWindowAlerts::BeepAndWindowAlerts(const QCheckBox &CheckBox_13, const QCheckBox &CheckBox_14,
                                         std::function<void()> Devant)
    : m_beep(CheckBox_13)
    , m_window(CheckBox_14)
    , m_devant(std::move(Devant))
{
}

void BeepAndWindowAlerts::RaiseErrorAlerts(const QString &)
{
    if (m_beep.isChecked())
        QApplication::beep();
    if (m_window.isChecked() && m_devant)
        m_devant();
}

} // namespace Alerts
