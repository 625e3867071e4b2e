// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QSet>

#include "platform/MountTable.h"
#include "platform/VolumeMonitor.h"

class QSocketNotifier;
struct libmnt_monitor;

namespace Platform {

// Watches the mount table through libmount's monitor of the kernel's table. A new mount is an arrival when
// its source is a removable or USB block device, or when it lies under /media or /run/media.
class LinuxVolumeMonitor final : public VolumeMonitor
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinuxVolumeMonitor)

public:
    explicit LinuxVolumeMonitor(QObject *parent = nullptr);
    ~LinuxVolumeMonitor() override;

    QList<VolumeArrival> mountedVolumes() const override;

    // What an arrival of this mount reports, or nothing when it is not a storage volume.
    static std::optional<VolumeArrival> arrivalOf(const MountEntry &mount);

private:
    void mountTableChanged();

    libmnt_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    QSet<int> m_known; // ids of the mounts seen so far
};

} // namespace Platform
