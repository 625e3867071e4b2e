// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/VolumeIdentity.h"

#include <libudev.h>
#include <memory>

#include <QRegularExpression>

namespace Platform {

namespace {

struct UdevDeleter
{
    // The deleter is overloaded for both handle types, so each std::unique_ptr below releases its
    // handle with the matching unref.
    void operator()(udev *handle) const { udev_unref(handle); }
    void operator()(udev_device *device) const { udev_device_unref(device); }
};

QString propertyOf(udev_device *device, const char *name)
{
    // A property udev lacks comes back as a null pointer, which becomes an empty string.
    return QString::fromUtf8(udev_device_get_property_value(device, name));
}

// udev writes the raw label in ID_FS_LABEL_ENC with unsafe bytes as \xHH;
// ID_FS_LABEL has blanks replaced by "_".
QString decodedLabel(udev_device *device)
{
    const char *encoded = udev_device_get_property_value(device, "ID_FS_LABEL_ENC");
    if (!encoded)
        return propertyOf(device, "ID_FS_LABEL");
    const QByteArray text(encoded);
    QByteArray raw;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool isHex = false;
        const int value = text.mid(i + 2, 2).toInt(&isHex, 16);
        // Only a backslash followed by x and two hex digits is decoded: "My\x20Disk" becomes "My
        // Disk". A lone backslash or "\xZZ" is copied as it stands.
        if (text.at(i) == '\\' && i + 3 < text.size() && text.at(i + 1) == 'x' && isHex) {
            raw += static_cast<char>(value);
            // This skips the x and the two digits; the loop's ++i then moves past the backslash.
            i += 3;
        } else {
            raw += text.at(i);
        }
    }
    // Bytes are collected first, so a multi-byte UTF-8 character written as several \xHH escapes
    // comes out whole.
    return QString::fromUtf8(raw);
}

} // namespace

quint32 serialFromUuid(const QString &uuid, const QString &fileSystem)
{
    QString digits = uuid;
    digits.remove(QLatin1Char('-'));
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    // For example, "ABCD-1234" becomes "ABCD1234" and gives 0xABCD1234. Fewer than eight digits,
    // or any character that is not a hex digit, gives 0.
    if (digits.size() < 8 || !hex.match(digits).hasMatch())
        return 0;
    // An NTFS serial has 16 digits, so "0123456789ABCDEF" gives 0x89ABCDEF. A 32-digit UUID gives
    // its first eight digits.
    const bool ntfs = fileSystem.startsWith(QLatin1String("ntfs")) && digits.size() == 16;
    return (ntfs ? digits.right(8) : digits.left(8)).toUInt(nullptr, 16);
}

VolumeIdentity readVolumeIdentity(dev_t device)
{
    VolumeIdentity identity;
    const std::unique_ptr<udev, UdevDeleter> context(udev_new());
    // If udev or the device cannot be had, every field keeps its default: false, empty or 0.
    if (!context)
        return identity;
    const std::unique_ptr<udev_device, UdevDeleter> block(
        udev_device_new_from_devnum(context.get(), 'b', device));
    if (!block)
        return identity;

    // The disk (itself, or the parent of a partition) says whether the medium is removable.
    udev_device *disk = block.get();
    // For a partition such as /dev/sdb1, its parent disk /dev/sdb is used; a whole disk is used as
    // itself.
    if (qstrcmp(udev_device_get_devtype(disk), "partition") == 0)
        disk = udev_device_get_parent_with_subsystem_devtype(block.get(), "block", "disk");
    if (disk) {
        identity.diskNode = QString::fromUtf8(udev_device_get_devnode(disk));
        identity.removable = qstrcmp(udev_device_get_sysattr_value(disk, "removable"), "1") == 0;
    }
    // Any USB ancestor marks the volume removable, even when the disk's own removable attribute is
    // not "1".
    if (udev_device_get_parent_with_subsystem_devtype(block.get(), "usb", "usb_device"))
        identity.removable = true;
    identity.optical = propertyOf(block.get(), "ID_CDROM") == QLatin1String("1");

    const QString fileSystem = propertyOf(block.get(), "ID_FS_TYPE");
    // A block with no probed file system (no ID_FS_TYPE) counts as unknown, and its label and
    // serial stay empty and 0.
    identity.known = !fileSystem.isEmpty();
    if (identity.known) {
        identity.label = decodedLabel(block.get());
        identity.serial = serialFromUuid(propertyOf(block.get(), "ID_FS_UUID"), fileSystem);
    }
    return identity;
}

} // namespace Platform
