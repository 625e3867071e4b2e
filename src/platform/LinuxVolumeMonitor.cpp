// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LinuxVolumeMonitor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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
    const QByteArray source = UnescapeMountPath(mount.source).toLocal8Bit();
    if (mount.source.startsWith(QLatin1String("/dev/")) && ::stat(source.constData(), &status) == 0 &&
        S_ISBLK(status.st_mode))
        return status.st_rdev;
    if (mount.major != 0)
        return makedev(mount.major, mount.minor);
    return std::nullopt;
}

} // namespace

LinuxVolumeMonitor::LinuxVolumeMonitor(QObject *parent)
    : VolumeMonitor(parent)
{
    m_fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    for (const MountEntry &mount : readTable())
        m_known.insert(mount.id);
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Exception, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LinuxVolumeMonitor::mountTableChanged);
}

LinuxVolumeMonitor::~LinuxVolumeMonitor()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

QList<MountEntry> LinuxVolumeMonitor::readTable() const
{
    QByteArray content;
    if (::lseek(m_fd, 0, SEEK_SET) != 0)
        return {};
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
        if (count <= 0)
            break;
        content.append(buffer, count);
    }
    return ParseMountTable(content);
}

void LinuxVolumeMonitor::mountTableChanged()
{
    // The known set is up to date before any handler runs, so a handler that lets
    // events run cannot see the same mount reported twice.
    QList<MountEntry> added;
    QSet<int> current;
    for (const MountEntry &mount : readTable()) {
        current.insert(mount.id);
        if (!m_known.contains(mount.id))
            added.append(mount);
    }
    m_known = current;
    for (const MountEntry &mount : added) {
        if (const std::optional<VolumeArrival> arrival = arrivalOf(mount))
            emit volumeArrived(*arrival);
    }
    emit mountsChanged();
}

QList<VolumeArrival> LinuxVolumeMonitor::mountedVolumes() const
{
    QList<VolumeArrival> volumes;
    for (const MountEntry &mount : m_fd >= 0 ? readTable() : ReadMountTable()) {
        if (const std::optional<VolumeArrival> arrival = arrivalOf(mount))
            volumes.append(*arrival);
    }
    return volumes;
}

std::optional<VolumeArrival> LinuxVolumeMonitor::arrivalOf(const MountEntry &mount)
{
    const std::optional<dev_t> device = blockDeviceOf(mount);
    const VolumeIdentity identity = device ? ReadVolumeIdentity(*device) : VolumeIdentity();
    if (!identity.removable && !isUnderMedia(mount.mountPoint))
        return std::nullopt;

    VolumeArrival arrival;
    arrival.designation = mount.mountPoint;
    arrival.hasInformation = identity.known;
    arrival.label = identity.label;
    arrival.serial = identity.serial;
    if (isNetworkFileSystem(mount.fileSystem))
        arrival.flags |= VolumeArrival::Network;
    if (identity.optical || mount.fileSystem == QLatin1String("iso9660") ||
        mount.fileSystem == QLatin1String("udf"))
        arrival.flags |= VolumeArrival::MediaChange;
    return arrival;
}

} // namespace Platform
