// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace Platform {

// A storage volume that has just been mounted.
struct VolumeArrival
{
    enum Flag
    {
        MediaChange = 1,
        Network = 2
    };

    QString designation;         // the mount point, escaped as in the mount table
    bool hasInformation = false; // label and serial could be read
    QString label;
    quint32 serial = 0;
    int flags = 0; // MediaChange for optical media, Network for network file systems
};

// Reports the volumes that arrive while the program runs; volumes already
// mounted at start and removals are not reported as arrivals, but every change
// of the mounts is signalled, and the volumes mounted now can be listed.
class VolumeMonitor : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VolumeMonitor)

public:
    using QObject::QObject;
    ~VolumeMonitor() override = default;

    // The storage volumes mounted now, each as its arrival would report it.
    virtual QList<VolumeArrival> mountedVolumes() const { return {}; }

signals:
    void volumeArrived(const Platform::VolumeArrival &arrival);
    // A volume came or went, after any arrival it reported.
    void mountsChanged();
};

} // namespace Platform
