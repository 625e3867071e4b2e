// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Services.h"

#include "platform/CanberraSound.h"
#include "platform/FreedesktopNotifier.h"
#include "platform/GioNetworkShares.h"
#include "platform/LinuxShell.h"
#include "platform/LinuxVolumeMonitor.h"
#include "platform/SodiumDataProtection.h"
#include "platform/UdisksVolumeEject.h"
#include "platform/WidgetDialogs.h"

namespace Platform {

Services createServices()
{
    // clock keeps its default SystemClock; each other member is given its Linux implementation
    // here, and the caller owns every one through the returned struct.
    Services services;
    services.shell = std::make_unique<LinuxShell>();
    services.dialogs = std::make_unique<WidgetDialogs>();
    services.protection = std::make_unique<SodiumDataProtection>();
    services.sound = std::make_unique<CanberraSound>();
    services.notifier = std::make_unique<FreedesktopNotifier>();
    // Made without a parent object: the unique_ptr alone owns it and destroys it.
    services.volumes = std::make_unique<LinuxVolumeMonitor>();
    services.eject = std::make_unique<UdisksVolumeEject>();
    services.pause = std::make_unique<EventLoopPause>();
    services.shares = std::make_unique<GioNetworkShares>();
    return services;
}

} // namespace Platform
