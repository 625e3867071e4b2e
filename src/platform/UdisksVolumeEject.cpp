// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UdisksVolumeEject.h"

#include <sys/stat.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QEventLoop>
#include <QFile>

#include "platform/MountTable.h"

namespace Platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kManager = QStringLiteral("/org/freedesktop/UDisks2/Manager");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");

// Unmounting flushes what is still cached for the volume: give it time.
constexpr int kStepTimeoutMs = 120000;

QString pathOf(const QVariant &value)
{
    // A value holding no object path gives an empty string, which eject() treats as no drive.
    return value.value<QDBusObjectPath>().path();
}

} // namespace

UdisksVolumeEject::UdisksVolumeEject(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

QString UdisksVolumeEject::sourceMountedOn(const QString &folder)
{
    const QString wanted = QDir::cleanPath(folder);
    QString source;
    // The last entry for the folder wins, which is the top mount when several are stacked.
    // cleanPath lets "/media/stick/" match "/media/stick".
    for (const MountEntry &mount : readMountTable()) {
        if (mount.mountPoint == wanted)
            source = mount.source;
    }
    return source;
}

bool UdisksVolumeEject::mounted(const QString &folder) const
{
    return !sourceMountedOn(folder).isEmpty();
}

std::optional<EjectFailure> UdisksVolumeEject::eject(const QString &folder)
{
    const QString device = sourceMountedOn(folder);
    if (device.isEmpty())
        return EjectFailure{EjectFailure::Reason::NotMounted, {}};
    struct stat status = {};
    // Only a block device node under /dev/ can be unmounted and powered off here. A tmpfs, or a
    // share such as server:/export, fails this check and is reported as not removable.
    if (!device.startsWith(QLatin1String("/dev/")) ||
        ::stat(QFile::encodeName(device).constData(), &status) != 0 || !S_ISBLK(status.st_mode))
        return EjectFailure{EjectFailure::Reason::NotRemovable, {}};

    const QVariantMap noOptions;
    QDBusMessage resolved;
    // ResolveDevice maps the node to UDisks2 block objects and replies with a list of object
    // paths; the first one is used.
    if (const std::optional<QString> error =
            call(kManager, QStringLiteral("org.freedesktop.UDisks2.Manager"), QStringLiteral("ResolveDevice"),
                 {QVariantMap{{QStringLiteral("path"), device}}, noOptions}, &resolved))
        return EjectFailure{EjectFailure::Reason::NotUnmounted, *error};
    const QList<QDBusObjectPath> blocks = qdbus_cast<QList<QDBusObjectPath>>(resolved.arguments().value(0));
    if (blocks.isEmpty())
        return EjectFailure{EjectFailure::Reason::NotUnmounted,
                            QStringLiteral("%1 : périphérique inconnu de UDisks2").arg(device)};
    const QString block = blocks.first().path();

    // Unmounting comes before the drive is looked up. A volume still in use therefore fails as
    // NotUnmounted, and its drive is never touched.
    if (const std::optional<QString> error = call(block, QStringLiteral("org.freedesktop.UDisks2.Filesystem"),
                                                  QStringLiteral("Unmount"), {noOptions}))
        return EjectFailure{EjectFailure::Reason::NotUnmounted, *error};

    const QString drive =
        pathOf(property(block, QStringLiteral("org.freedesktop.UDisks2.Block"), QStringLiteral("Drive")));
    // An unreadable Drive property gives an empty path, and "/" is also taken as no drive.
    if (drive.isEmpty() || drive == QLatin1String("/"))
        return EjectFailure{EjectFailure::Reason::NotPoweredOff,
                            QStringLiteral("%1 : aucun lecteur à éteindre").arg(device)};
    // A drive that cannot be powered off (a disc reader) gives its medium out instead.
    const bool ejectOnly = !property(drive, kDrive, QStringLiteral("CanPowerOff")).toBool() &&
                           property(drive, kDrive, QStringLiteral("Ejectable")).toBool();
    // A property that cannot be read counts as false, so PowerOff is tried whenever CanPowerOff is
    // unreadable.
    if (const std::optional<QString> error = call(
            drive, kDrive, ejectOnly ? QStringLiteral("Eject") : QStringLiteral("PowerOff"), {noOptions}))
        return EjectFailure{EjectFailure::Reason::NotPoweredOff, *error};
    // No value means the volume is unmounted and its drive is either powered off or has ejected
    // its medium.
    return std::nullopt;
}

std::optional<QString> UdisksVolumeEject::call(const QString &object, const QString &interface,
                                               const QString &method, const QVariantList &arguments,
                                               QDBusMessage *reply) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, object, interface, method);
    message.setArguments(arguments);
    // The desktop's agent may ask the user for a password.
    message.setInteractiveAuthorizationAllowed(true);
    // Each step may wait up to two minutes. If no answer comes by then, the reply is an error and
    // the step fails with that error's text.
    QDBusPendingCallWatcher watcher(m_bus.asyncCall(message, kStepTimeoutMs));
    // Events go on while UDisks2 works, so the windows keep painting.
    if (!watcher.isFinished()) {
        // The nested loop processes all events, user input included, so other code may run before
        // call() returns.
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const QDBusMessage answer = watcher.reply();
    if (answer.type() == QDBusMessage::ErrorMessage)
        return answer.errorMessage().isEmpty() ? answer.errorName() : answer.errorMessage();
    // reply is filled only on success, so on failure it keeps whatever it held before.
    if (reply)
        *reply = answer;
    return std::nullopt;
}

QVariant UdisksVolumeEject::property(const QString &object, const QString &interface,
                                     const QString &name) const
{
    QDBusMessage answer;
    if (call(object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {interface, name}, &answer))
        return {};
    // Properties.Get returns the value wrapped in a D-Bus variant, which is unwrapped once here.
    // Any error gives an invalid QVariant instead.
    return answer.arguments().value(0).value<QDBusVariant>().variant();
}

} // namespace Platform
