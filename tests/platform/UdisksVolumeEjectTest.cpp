// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UdisksVolumeEject.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include "support/PrivateBus.h"
#include "support/QtPrinters.h"
#include "support/RootMount.h"

namespace {

// Block object path that the fake returns from ResolveDevice; each expected Unmount entry is built
// from it.
const QString kBlock = QStringLiteral("/org/freedesktop/UDisks2/block_devices/loop0");
// Drive object path that the fake gives as the block's Drive property; PowerOff and Eject are
// expected on this path.
const QString kDrive = QStringLiteral("/org/freedesktop/UDisks2/drives/Stick");

// UDisks2 as a test stands it up on a private bus: it logs each call, fails
// the method it is told to in the words of the system, and knows one stick.
class FakeUdisks final : public QDBusVirtualObject
{
public:
    // Member name that the fake answers with a busy error; the test sets it to "none" when no call
    // should fail, since no member has that name.
    QString failing;
    // Value returned when the CanPowerOff property is read.
    bool canPowerOff = true;
    // Value returned for every property read other than Drive and CanPowerOff; the test always
    // sets it to the opposite of canPowerOff, so the drive offers exactly one way out.
    bool ejectable = false;

    // Hands over the calls logged since the last take and empties the log, so each case compares
    // only its own calls; it holds the same mutex that handleMessage holds while appending.
    QStringList takeCalls()
    {
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_calls, {});
    }

    // Gives no introspection data, so the fake answers only by member name.
    QString introspect(const QString &) const override { return {}; }

    // Answers every message sent to a path under the registered root; it returns true each time,
    // so Qt never adds a reply of its own.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QString member = message.member();
        // Property reads: argument 1 is the property name, and property reads are answered without
        // being logged, so no expected list contains a Get.
        if (member == QLatin1String("Get")) {
            const QString name = message.arguments().value(1).toString();
            const QVariant value = name == QLatin1String("Drive")
                                       ? QVariant::fromValue(QDBusObjectPath(kDrive))
                                   : name == QLatin1String("CanPowerOff") ? QVariant(canPowerOff)
                                                                          : QVariant(ejectable);
            // A property read replies with a variant that wraps the value, hence the QDBusVariant
            // around it.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
            return true;
        }
        // Other calls are logged as "member path"; for example, Unmount on the block becomes
        // "Unmount " followed by kBlock.
        QString call = member + QLatin1Char(' ') + message.path();
        // ResolveDevice is logged with the "path" key of its first argument, not with its object
        // path, so the entry reads "ResolveDevice /dev/loop0".
        if (member == QLatin1String("ResolveDevice"))
            call = member + QLatin1Char(' ') +
                   qdbus_cast<QVariantMap>(message.arguments().value(0))
                       .value(QStringLiteral("path"))
                       .toString();
        {
            // The call is logged before the failure check, so a failing call still shows in the
            // list, as the failing cases expect.
            QMutexLocker lock(&m_mutex);
            m_calls.append(call);
        }
        // The error text "target is busy" is what the test expects to find in
        // EjectFailure::detail.
        if (member == failing)
            connection.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.UDisks2.Error.DeviceBusy"),
                                         QStringLiteral("target is busy")));
        else if (member == QLatin1String("ResolveDevice"))
            connection.send(
                message.createReply(QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(kBlock)})));
        else
            connection.send(message.createReply());
        // Handled in every branch, including the error reply.
        return true;
    }

private:
    // Guards m_calls between handleMessage and takeCalls.
    QMutex m_mutex;
    QStringList m_calls;
};

// Registers the fake at the root with SubPath, so calls on the block and drive paths below it
// reach handleMessage, then claims the service name; it is false if either step fails.
bool offer(QDBusConnection &server, FakeUdisks &udisks)
{
    return server.registerVirtualObject(QStringLiteral("/org/freedesktop/UDisks2"), &udisks,
                                        QDBusConnection::SubPath) &&
           server.registerService(QStringLiteral("org.freedesktop.UDisks2"));
}

} // namespace

// One mount is ejected five times against a fake UDisks2, which is told each time which step
// fails, and the calls are checked in order.
TEST(UdisksVolumeEject, UnmountsThenPowersOffAndSaysWhatFailed)
{
    // The mount table names a real block device as the source, as a stick's mount would.
    const QString folder = QStringLiteral("/media/kv eject %1").arg(::getpid());
    // Mounts the folder with /dev/loop0 named as its source; problem() is non-empty when this
    // could not be done.
    RootMount stick(folder, QStringLiteral("/dev/loop0"));
    if (!stick.problem().isEmpty() || !QFile::exists(QStringLiteral("/dev/loop0")))
        GTEST_SKIP() << "needs root, mounting and /dev/loop0: " << stick.problem().toStdString();
    // A bus of the test's own; an empty address leaves nothing to test on.
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    // The fake serves from its own named connection, separate from the program's.
    QDBusConnection server = bus.connect(QStringLiteral("udisks"));
    FakeUdisks udisks;
    ASSERT_TRUE(offer(server, udisks));
    const QString resolve = QStringLiteral("ResolveDevice /dev/loop0");
    const QString unmount = QStringLiteral("Unmount ") + kBlock;

    using Reason = Platform::EjectFailure::Reason;
    // Each case gives the member that fails, whether the drive can power off, the failure expected
    // (none on success) and the calls the fake should log, in order.
    struct Case
    {
        const char *failing;
        bool canPowerOff;
        std::optional<Reason> reason; // none: success
        QStringList calls;
    } cases[] = {
        {"none", true, std::nullopt, {resolve, unmount, QStringLiteral("PowerOff ") + kDrive}},
        {"ResolveDevice", true, Reason::NotUnmounted, {resolve}},
        {"Unmount", true, Reason::NotUnmounted, {resolve, unmount}},
        {"PowerOff", true, Reason::NotPoweredOff, {resolve, unmount, QStringLiteral("PowerOff ") + kDrive}},
        // A disc reader gives its disc out.
        {"none", false, std::nullopt, {resolve, unmount, QStringLiteral("Eject ") + kDrive}},
    };
    {
        // Scoped, so the ejector is gone before its connection is dropped by name.
        Platform::UdisksVolumeEject eject(bus.connect(QStringLiteral("program")));
        for (const Case &c : cases) {
            // A failure at ResolveDevice stops after that one call, and one at Unmount stops
            // before the power step, as the case lists show.
            udisks.failing = QString::fromLatin1(c.failing);
            udisks.canPowerOff = c.canPowerOff;
            // A drive that cannot power off is ejectable here, and the expected calls then end
            // with Eject on the drive.
            udisks.ejectable = !c.canPowerOff;
            // The same folder is used in every case; the fake never really unmounts it, so it
            // stays mounted for the next one.
            const std::optional<Platform::EjectFailure> failure = eject.eject(folder);
            ASSERT_EQ(failure.has_value(), c.reason.has_value()) << c.failing;
            if (failure) {
                EXPECT_EQ(failure->reason, *c.reason) << c.failing;
                EXPECT_EQ(failure->detail, QStringLiteral("target is busy")) << c.failing;
            }
            // Taking the calls also clears them before the next case.
            EXPECT_EQ(udisks.takeCalls(), c.calls) << c.failing;
        }
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    // With the service name released, the next ejector finds no UDisks2 on the bus.
    server.unregisterService(QStringLiteral("org.freedesktop.UDisks2"));

    // No UDisks2 on the bus: the stick stays, and the bus says why.
    Platform::UdisksVolumeEject alone(bus.connect(QStringLiteral("alone")));
    // The refusal comes from the bus, not from the fake.
    const std::optional<Platform::EjectFailure> notThere = alone.eject(folder);
    ASSERT_TRUE(notThere.has_value());
    EXPECT_EQ(notThere->reason, Reason::NotUnmounted);
    EXPECT_FALSE(notThere->detail.isEmpty());
    // The fake logged nothing, because no connection holds the service name any more.
    EXPECT_TRUE(udisks.takeCalls().isEmpty());
    QDBusConnection::disconnectFromBus(QStringLiteral("alone"));
    QDBusConnection::disconnectFromBus(QStringLiteral("udisks"));
}

// Folders that are not mounted, or whose mount is not a removable device, are refused before any
// call to UDisks2.
TEST(UdisksVolumeEject, RefusesWhatIsNoMountedDevice)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    QDBusConnection server = bus.connect(QStringLiteral("udisks"));
    FakeUdisks udisks;
    ASSERT_TRUE(offer(server, udisks));
    {
        Platform::UdisksVolumeEject eject(bus.connect(QStringLiteral("program")));
        using Reason = Platform::EjectFailure::Reason;
        // Turns an eject into its failure reason, or nullopt when it succeeds.
        const auto reason = [&eject](const QString &folder) -> std::optional<Reason> {
            const std::optional<Platform::EjectFailure> failure = eject.eject(folder);
            return failure ? std::optional(failure->reason) : std::nullopt;
        };
        // A fresh temporary folder is a plain folder, not a mount point, so it is refused as
        // NotMounted and mounted() agrees.
        QTemporaryDir dir;
        EXPECT_EQ(reason(dir.path()), Reason::NotMounted);
        EXPECT_FALSE(eject.mounted(dir.path()));

        const QString folder = QStringLiteral("/media/kv memory %1").arg(::getpid());
        // A mount made with no device argument; the skip below falls after the first checks, so
        // those still run without root.
        RootMount memory(folder);
        if (!memory.problem().isEmpty())
            GTEST_SKIP() << memory.problem().toStdString();
        EXPECT_TRUE(eject.mounted(folder));
        // mounted() sees this mount, yet eject refuses it as not removable.
        EXPECT_EQ(reason(folder), Reason::NotRemovable);
        EXPECT_TRUE(udisks.takeCalls().isEmpty()) << "UDisks2 was not asked";
    }
    // Dropped only after the ejector's scope has ended.
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    QDBusConnection::disconnectFromBus(QStringLiteral("udisks"));
}
