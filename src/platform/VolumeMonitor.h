#pragma once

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
// mounted at start and removals are not reported.
class VolumeMonitor : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VolumeMonitor)

public:
    using QObject::QObject;
    ~VolumeMonitor() override = default;

signals:
    void volumeArrived(const Platform::VolumeArrival &arrival);
};

} // namespace Platform
