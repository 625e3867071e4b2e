#pragma once

#include <QString>

namespace Platform {

// Safe removal of a storage volume: unmounted, then its drive powered off.
class VolumeEject
{
public:
    virtual ~VolumeEject() = default;
    // folder: the mount point. Returns an empty text when the volume is out,
    // else a message for the user saying what went wrong.
    virtual QString eject(const QString &folder) = 0;
};

} // namespace Platform
