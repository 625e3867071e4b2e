// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include "platform/VolumeMonitor.h"

// A volume monitor that reports nothing by itself: a test emits volumeArrived
// and mountsChanged as a stick would, and says which volumes are mounted now.
class ScriptedVolumes final : public Platform::VolumeMonitor
{
public:
    QList<Platform::VolumeArrival> mountedVolumes() const override { return mounted; }

    QList<Platform::VolumeArrival> mounted;
};
