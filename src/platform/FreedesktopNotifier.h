// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include "platform/DesktopNotifier.h"

namespace Platform {

// The freedesktop notification service (org.freedesktop.Notifications) on the
// session bus. Calls are sent without waiting for the answer, so a bus or a
// service that is missing or slow never holds the program.
class FreedesktopNotifier final : public QObject, public DesktopNotifier
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FreedesktopNotifier)

public:
    explicit FreedesktopNotifier(QDBusConnection bus = QDBusConnection::sessionBus());

    void notify(const QString &summary, const QString &body, Urgency urgency) override;
    void ask(const QString &summary, const QString &body, const QString &yes, const QString &no,
             std::function<void(bool yes)> answered) override;

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onClosed(uint id, uint reason);

private:
    void send(const QString &summary, const QString &body, Urgency urgency, const QStringList &actions,
              std::function<void(bool yes)> answered);

    QDBusConnection m_bus;
    QHash<uint, std::function<void(bool yes)>> m_questions; // by notification number
};

} // namespace Platform
