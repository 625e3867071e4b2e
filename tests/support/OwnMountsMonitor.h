// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <QString>

#include "platform/LinuxVolumeMonitor.h"

// The real volume monitor, passing on only the mounts this test process made:
// their folders carry its process id. Other programs of the machine may mount
// under /media at the same time.
class OwnMountsMonitor final : public Platform::VolumeMonitor
{
public:
    OwnMountsMonitor()
    {
        QObject::connect(&m_monitor, &Platform::VolumeMonitor::volumeArrived, this,
                         [this](const Platform::VolumeArrival &arrival) {
                             if (arrival.designation.contains(QString::number(::getpid())))
                                 emit volumeArrived(arrival);
                         });
    }

    QList<Platform::VolumeArrival> mountedVolumes() const override
    {
        QList<Platform::VolumeArrival> own;
        for (const Platform::VolumeArrival &volume : m_monitor.mountedVolumes()) {
            if (volume.designation.contains(QString::number(::getpid())))
                own.append(volume);
        }
        return own;
    }

private:
    Platform::LinuxVolumeMonitor m_monitor;
};
