// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FreedesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace Platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// "oui" and "non" are the action keys sent to the server and matched back in onActionInvoked; the
// buttons show the caller's own yes and no labels.
const QString kYes = QStringLiteral("oui");
const QString kNo = QStringLiteral("non");

} // namespace

FreedesktopNotifier::FreedesktopNotifier(QDBusConnection bus)
    : m_bus(std::move(bus))
{
    // Without a connected bus no signal is hooked up, and every later call returns at once.
    if (!m_bus.isConnected())
        return;
    // These signals arrive for every notification of the service, not only this program's;
    // m_questions decides which ones are answered.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onClosed(uint, uint)));
}

void FreedesktopNotifier::notify(const QString &summary, const QString &body, Urgency urgency)
{
    send(summary, body, urgency, {}, {});
}

void FreedesktopNotifier::ask(const QString &summary, const QString &body, const QString &yes,
                              const QString &no, std::function<void(bool yes)> answered)
{
    if (!m_bus.isConnected())
        return;
    // Servers that show no buttons ignore actions or misread them: ask only those that offer them.
    auto *watcher =
        new QDBusPendingCallWatcher(m_bus.asyncCall(QDBusMessage::createMethodCall(
                                        kService, kPath, kInterface, QStringLiteral("GetCapabilities"))),
                                    this);
    // The strings are captured by value, since the reply comes after ask has returned and the
    // caller's strings may be gone.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, summary, body, yes, no, answered = std::move(answered)](QDBusPendingCallWatcher *call) {
                // The watcher is freed after this handler returns, not inside it.
                call->deleteLater();
                const QDBusPendingReply<QStringList> capabilities = *call;
                // A failed capabilities call is treated like a server without actions: a plain
                // notification is shown and answered is dropped, so the caller is never called
                // back.
                if (capabilities.isValid() && capabilities.value().contains(QStringLiteral("actions")))
                    send(summary, body, Urgency::Normal, {kYes, yes, kNo, no}, answered);
                else
                    send(summary, body, Urgency::Normal, {}, {});
            });
}

void FreedesktopNotifier::send(const QString &summary, const QString &body, Urgency urgency,
                               const QStringList &actions, std::function<void(bool yes)> answered)
{
    if (!m_bus.isConnected())
        return;
    // Notify takes the application name, 0 so that no earlier notification is replaced, an icon
    // name, summary, body, actions, hints and -1 for the server's own expiry time.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    // Only urgency 1 (normal) or 2 (critical) is sent; low (0) never is.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(urgency == Urgency::Critical ? 2 : 1)));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("kestrivane"));
    // The body is markup for some servers: the text is shown as it is.
    call << QStringLiteral("Kestrivane") << uint(0) << QStringLiteral("kestrivane") << summary
         << body.toHtmlEscaped() << actions << hints << int(-1);
    // With no callback the notification number is of no use, so the reply is not awaited.
    if (!answered) {
        m_bus.send(call);
        return;
    }
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, answered = std::move(answered)](QDBusPendingCallWatcher *reply) {
                reply->deleteLater();
                const QDBusPendingReply<uint> id = *reply;
                // A failed Notify stores nothing, so that question is never answered.
                if (id.isValid())
                    m_questions.insert(id.value(), answered);
            });
}

void FreedesktopNotifier::onActionInvoked(uint id, const QString &action)
{
    // Any other key the server reports, such as one for clicking the notification itself, is
    // ignored.
    if (action != kYes && action != kNo)
        return;
    // take removes the entry, so a second invocation for the same number calls nothing.
    if (const std::function<void(bool)> answered = m_questions.take(id))
        answered(action == kYes);
}

void FreedesktopNotifier::onClosed(uint id, uint)
{
    // A notification closed without a choice forgets its question; the caller is not called back.
    m_questions.remove(id);
}

} // namespace Platform
