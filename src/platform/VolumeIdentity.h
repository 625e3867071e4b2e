// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <QString>

namespace Platform {

// What udev knows of the block device behind a mount.
struct VolumeIdentity
{
    bool known = false;     // udev has the device and probed its file system
    QString label;          // the file-system label as written on the volume
    quint32 serial = 0;     // see serialFromUuid
    bool removable = false; // removable medium or a device on the USB bus
    bool optical = false;   // CD, DVD or BD
    QString diskNode;       // the whole disk holding the volume, /dev/sdb for /dev/sdb1
};

VolumeIdentity readVolumeIdentity(dev_t device);

// The 32-bit serial number of a volume from its file-system UUID, as Windows
// shows it for FAT and NTFS: ABCD-1234 gives 0xABCD1234, an NTFS serial its low
// 32 bits, any other UUID its first eight hex digits. 0 when there are none.
quint32 serialFromUuid(const QString &uuid, const QString &fileSystem);

} // namespace Platform
