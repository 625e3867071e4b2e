// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/Clock.h"
#include "platform/DataProtection.h"
#include "platform/DesktopNotifier.h"
#include "platform/Dialogs.h"
#include "platform/NetworkShares.h"
#include "platform/Pause.h"
#include "platform/Shell.h"
#include "platform/Sound.h"
#include "platform/VolumeEject.h"
#include "platform/VolumeMonitor.h"

namespace Platform {

// The system services the program uses, chosen in one place.
struct Services
{
    std::unique_ptr<Shell> shell;
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<DataProtection> protection;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<DesktopNotifier> notifier;
    std::unique_ptr<VolumeMonitor> volumes;
    std::unique_ptr<VolumeEject> eject;
    std::unique_ptr<Pause> pause;
    std::unique_ptr<NetworkShares> shares;
    std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
};

Services createServices();

} // namespace Platform
