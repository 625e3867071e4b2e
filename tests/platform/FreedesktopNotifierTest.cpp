// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FreedesktopNotifier.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

#include "support/PrivateBus.h"

namespace {

// The desktop's notification service, as a test stands it up on a private bus.
class NotificationService final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Received
    {
        QString application;
        QString summary;
        QString body;
        int urgency;
        QStringList actions;
    };
    QList<Received> received;
    QStringList capabilities{QStringLiteral("body")};

public slots:
    uint Notify(const QString &application, uint, const QString &, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int)
    {
        received.append(
            {application, summary, body, hints.value(QStringLiteral("urgency")).toInt(), actions});
        return uint(received.size()) + 40;
    }
    QStringList GetCapabilities() const { return capabilities; }
};

// Offers the service under its well-known name on the server's connection.
bool Register(QDBusConnection &server, NotificationService &service)
{
    return server.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                 QDBusConnection::ExportAllSlots) &&
           server.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

} // namespace

TEST(FreedesktopNotifier, TheServiceGetsTheTextsAsTheyAreWithTheirUrgency)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    {
        QDBusConnection server = bus.connect(QStringLiteral("service"));
        NotificationService service;
        ASSERT_TRUE(Register(server, service));
        Platform::FreedesktopNotifier notifier(bus.connect(QStringLiteral("program")));

        notifier.notify(QStringLiteral("Erreur de sauvegarde"), QStringLiteral("Cible <absente> & disque"),
                        Platform::DesktopNotifier::Urgency::Critical);
        notifier.notify(QStringLiteral("Sauvegardes terminées"), QStringLiteral("fini"),
                        Platform::DesktopNotifier::Urgency::Normal);

        ASSERT_TRUE(QTest::qWaitFor([&] { return service.received.size() == 2; }, 10000));
        EXPECT_EQ(service.received.at(0).application, QStringLiteral("Kestrivane"));
        EXPECT_EQ(service.received.at(0).summary, QStringLiteral("Erreur de sauvegarde"));
        // Servers read the body as markup: it is escaped so it shows as written.
        EXPECT_EQ(service.received.at(0).body, QStringLiteral("Cible &lt;absente&gt; &amp; disque"));
        EXPECT_EQ(service.received.at(0).urgency, 2);
        EXPECT_EQ(service.received.at(1).urgency, 1);
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    }

    // No service on the bus, or no bus at all: nothing happens, nothing waits.
    Platform::FreedesktopNotifier withoutService(bus.connect(QStringLiteral("alone")));
    withoutService.notify(QStringLiteral("a"), QStringLiteral("b"),
                          Platform::DesktopNotifier::Urgency::Normal);
    QDBusConnection::disconnectFromBus(QStringLiteral("alone"));
    Platform::FreedesktopNotifier withoutBus(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"), QStringLiteral("none")));
    withoutBus.notify(QStringLiteral("a"), QStringLiteral("b"), Platform::DesktopNotifier::Urgency::Normal);
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

TEST(FreedesktopNotifier, AQuestionCarriesOuiAndNonWhereTheServiceShowsActions)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    {
        QDBusConnection server = bus.connect(QStringLiteral("service"));
        NotificationService service;
        ASSERT_TRUE(Register(server, service));
        Platform::FreedesktopNotifier notifier(bus.connect(QStringLiteral("program")));
        const auto invoke = [&server](uint id, const QString &action) {
            QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                             QStringLiteral("org.freedesktop.Notifications"),
                                                             QStringLiteral("ActionInvoked"));
            signal << id << action;
            server.send(signal);
        };
        QList<bool> answers;
        const auto record = [&answers](bool yes) { answers.append(yes); };
        // The program learns a notification's number from the service's reply, some time after the
        // service got it: the action is sent again until it is taken. The service's messages come
        // in order, so once one is taken, every one sent before it has been seen.
        const auto answerUntilTaken = [&](uint id, const QString &action, qsizetype answered) {
            return QTest::qWaitFor(
                [&] {
                    invoke(id, action);
                    return answers.size() == answered;
                },
                10000);
        };

        // Without actions the question is a plain notification, and nothing answers it.
        notifier.ask(QStringLiteral("Sauvegarde programmée !"), QStringLiteral("Voulez-vous démarrer ?"),
                     QStringLiteral("Oui"), QStringLiteral("Non"), record);
        ASSERT_TRUE(QTest::qWaitFor([&] { return service.received.size() == 1; }, 10000));
        EXPECT_TRUE(service.received.at(0).actions.isEmpty());

        service.capabilities.append(QStringLiteral("actions"));
        for (int i = 0; i < 3; ++i)
            notifier.ask(QStringLiteral("Sauvegarde programmée !"), QStringLiteral("Voulez-vous démarrer ?"),
                         QStringLiteral("Oui"), QStringLiteral("Non"), record);
        ASSERT_TRUE(QTest::qWaitFor([&] { return service.received.size() == 4; }, 10000));
        EXPECT_EQ(service.received.at(1).actions,
                  QStringList({QStringLiteral("oui"), QStringLiteral("Oui"), QStringLiteral("non"),
                               QStringLiteral("Non")}));
        ASSERT_TRUE(answerUntilTaken(43, QStringLiteral("non"), 1));
        invoke(41, QStringLiteral("oui")); // the plain notification, whose number is known by now
        ASSERT_TRUE(answerUntilTaken(42, QStringLiteral("oui"), 2));
        invoke(42, QStringLiteral("oui")); // answered once only
        ASSERT_TRUE(answerUntilTaken(44, QStringLiteral("non"), 3));
        EXPECT_EQ(answers, QList<bool>({false, true, false}));
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    }
}

#include "FreedesktopNotifierTest.moc"
