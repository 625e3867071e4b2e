// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LinuxVolumeMonitor.h"

#include <libmount/libmount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QFile>
#include <QSocketNotifier>

#include "platform/VolumeIdentity.h"

namespace Platform {

namespace {

bool isNetworkFileSystem(const QString &type)
{
    static const QStringList network = {
        QStringLiteral("nfs"),   QStringLiteral("nfs4"),       QStringLiteral("cifs"),
        QStringLiteral("smb3"),  QStringLiteral("smbfs"),      QStringLiteral("afs"),
        QStringLiteral("ncpfs"), QStringLiteral("ceph"),       QStringLiteral("9p"),
        QStringLiteral("davfs"), QStringLiteral("fuse.sshfs"),
    };
    // Types are matched exactly: fuse.sshfs counts as network, no other FUSE type does.
    return network.contains(type);
}

bool isUnderMedia(const QString &mountPoint)
{
    return mountPoint.startsWith(QLatin1String("/media/")) ||
           mountPoint.startsWith(QLatin1String("/run/media/"));
}

// The block device behind a mount: its source when that is a device node (the
// mount table's device number is anonymous on btrfs), else that number.
std::optional<dev_t> blockDeviceOf(const MountEntry &mount)
{
    struct stat status = {};
    const QByteArray source = QFile::encodeName(mount.source);
    // stat follows links, so a source such as a /dev/disk/by-uuid link resolves to its block
    // device.
    if (mount.source.startsWith(QLatin1String("/dev/")) && ::stat(source.constData(), &status) == 0 &&
        S_ISBLK(status.st_mode))
        return status.st_rdev;
    // Major 0 marks an anonymous device number, for which no block device is found.
    if (mount.major != 0)
        return makedev(mount.major, mount.minor);
    return std::nullopt;
}

} // namespace

LinuxVolumeMonitor::LinuxVolumeMonitor(QObject *parent)
    : VolumeMonitor(parent)
{
    m_monitor = mnt_new_monitor();
    const int fd =
        m_monitor && mnt_monitor_enable_kernel(m_monitor, 1) == 0 ? mnt_monitor_get_fd(m_monitor) : -1;
    if (fd < 0)
        return;
    // Mounts present at start are recorded so that they are not reported as arrivals.
    for (const MountEntry &mount : readMountTable())
        m_known.insert(mount.id);
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LinuxVolumeMonitor::mountTableChanged);
}

LinuxVolumeMonitor::~LinuxVolumeMonitor()
{
    // The notifier watches the monitor's descriptor, so it is deleted before the monitor is
    // released.
    delete m_notifier;
    mnt_unref_monitor(m_monitor);
}

void LinuxVolumeMonitor::mountTableChanged()
{
    // The known set is up to date before any handler runs, so a handler that lets
    // events run cannot see the same mount reported twice.
    mnt_monitor_event_cleanup(m_monitor);
    QList<MountEntry> added;
    QSet<int> current;
    // Mounts are told apart by id: one mounted again gets a new id and counts as added, while ones
    // that went away are simply dropped from the known set.
    for (const MountEntry &mount : readMountTable()) {
        current.insert(mount.id);
        if (!m_known.contains(mount.id))
            added.append(mount);
    }
    m_known = current;
    for (const MountEntry &mount : added) {
        if (const std::optional<VolumeArrival> arrival = arrivalOf(mount))
            emit volumeArrived(*arrival);
    }
    // Sent on every wake, whether or not a volume arrived.
    emit mountsChanged();
}

QList<VolumeArrival> LinuxVolumeMonitor::mountedVolumes() const
{
    QList<VolumeArrival> volumes;
    for (const MountEntry &mount : readMountTable()) {
        if (const std::optional<VolumeArrival> arrival = arrivalOf(mount))
            volumes.append(*arrival);
    }
    return volumes;
}

std::optional<VolumeArrival> LinuxVolumeMonitor::arrivalOf(const MountEntry &mount)
{
    const std::optional<dev_t> device = blockDeviceOf(mount);
    const VolumeIdentity identity = device ? readVolumeIdentity(*device) : VolumeIdentity();
    // Kept only when the device is removable or mounted under /media or /run/media; a mount with
    // no block device has a default identity and is judged by its mount point.
    if (!identity.removable && !isUnderMedia(mount.mountPoint))
        return std::nullopt;

    VolumeArrival arrival;
    arrival.designation = escapeMountPath(mount.mountPoint);
    arrival.hasInformation = identity.known;
    arrival.label = identity.label;
    arrival.serial = identity.serial;
    if (isNetworkFileSystem(mount.fileSystem))
        arrival.flags |= VolumeArrival::Network;
    // Optical devices and the ISO 9660 and UDF file systems are marked as media that can be
    // changed.
    if (identity.optical || mount.fileSystem == QLatin1String("iso9660") ||
        mount.fileSystem == QLatin1String("udf"))
        arrival.flags |= VolumeArrival::MediaChange;
    return arrival;
}

} // namespace Platform
