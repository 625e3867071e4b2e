// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UdisksVolumeEject.h"

#include <sys/stat.h>

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "platform/MountTable.h"
#include "platform/VolumeIdentity.h"

namespace Platform {

namespace {

// Unmounting flushes what is still cached for the volume: give it time.
constexpr int kStepTimeoutMs = 120000;

QString errorTextOf(QProcess &process)
{
    QString text = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (text.isEmpty())
        text = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return text.isEmpty() ? QStringLiteral("code de sortie %1").arg(process.exitCode()) : text;
}

} // namespace

UdisksVolumeEject::UdisksVolumeEject(QString program)
    : m_program(std::move(program))
{
}

QString UdisksVolumeEject::sourceMountedOn(const QString &folder)
{
    const QString wanted = QDir::cleanPath(folder);
    QString source;
    for (const MountEntry &mount : ReadMountTable()) {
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
    if (!device.startsWith(QLatin1String("/dev/")) ||
        ::stat(device.toLocal8Bit().constData(), &status) != 0 || !S_ISBLK(status.st_mode))
        return EjectFailure{EjectFailure::Reason::NotRemovable, {}};

    if (const std::optional<QString> error =
            run({QStringLiteral("unmount"), QStringLiteral("--block-device"), device}))
        return EjectFailure{EjectFailure::Reason::NotUnmounted, *error};

    const QString disk = ReadVolumeIdentity(status.st_rdev).diskNode;
    if (const std::optional<QString> error = run(
            {QStringLiteral("power-off"), QStringLiteral("--block-device"), disk.isEmpty() ? device : disk}))
        return EjectFailure{EjectFailure::Reason::NotPoweredOff, *error};
    return std::nullopt;
}

std::optional<QString> UdisksVolumeEject::run(const QStringList &arguments) const
{
    QProcess process;
    process.start(m_program, arguments);
    if (!process.waitForStarted())
        return QStringLiteral("%1 n'a pas pu être lancé (%2).").arg(m_program, process.errorString());

    // Events go on while the client works, so the windows keep painting.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kStepTimeoutMs, &loop, &QEventLoop::quit);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("%1 ne répond pas.").arg(m_program);
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return errorTextOf(process);
    return std::nullopt;
}

} // namespace Platform
