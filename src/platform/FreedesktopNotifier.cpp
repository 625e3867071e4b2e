#include "platform/FreedesktopNotifier.h"

#include <QDBusMessage>
#include <QVariantMap>

namespace Platform {

FreedesktopNotifier::FreedesktopNotifier(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

void FreedesktopNotifier::notify(const QString &summary, const QString &body, Urgency urgency)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(urgency == Urgency::Critical ? 2 : 1)));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("kestrivane"));
    // The body is markup for some servers: the text is shown as it is.
    call << QStringLiteral("Kestrivane") << uint(0) << QStringLiteral("kestrivane") << summary
         << body.toHtmlEscaped() << QStringList() << hints << int(-1);
    m_bus.send(call);
}

} // namespace Platform
