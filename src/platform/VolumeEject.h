// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>

namespace Platform {

// Why a volume could not be removed; the program words it in the interface language.
struct EjectFailure
{
    enum class Reason
    {
        NotMounted,    // nothing is mounted on the folder
        NotRemovable,  // what is mounted there is no storage device
        NotUnmounted,  // the device stays mounted
        NotPoweredOff, // unmounted, but its drive is still powered
    };
    Reason reason;
    QString detail; // the system's own words, for the last two reasons
};

// Safe removal of a storage volume: unmounted, then its drive powered off.
class VolumeEject
{
public:
    virtual ~VolumeEject() = default;
    // folder: the mount point. Nothing when the volume is out.
    virtual std::optional<EjectFailure> eject(const QString &folder) = 0;
    // Something is still mounted on the folder: a stick pulled out is not.
    virtual bool mounted(const QString &folder) const = 0;
};

} // namespace Platform
