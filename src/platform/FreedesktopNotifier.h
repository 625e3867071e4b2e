#pragma once

#include <QDBusConnection>

#include "platform/DesktopNotifier.h"

namespace Platform {

// The freedesktop notification service (org.freedesktop.Notifications) on the
// session bus. Calls are sent without waiting for the answer, so a bus or a
// service that is missing or slow never holds the program.
class FreedesktopNotifier final : public DesktopNotifier
{
public:
    explicit FreedesktopNotifier(QDBusConnection bus = QDBusConnection::sessionBus());

    void notify(const QString &summary, const QString &body, Urgency urgency) override;

private:
    QDBusConnection m_bus;
};

} // namespace Platform
