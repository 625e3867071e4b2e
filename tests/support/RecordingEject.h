// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "platform/VolumeEject.h"

// Records the volumes it is asked to eject and answers with `failure`.
class RecordingEject final : public Platform::VolumeEject
{
public:
    std::optional<Platform::EjectFailure> eject(const QString &folder) override
    {
        ejected.append(folder);
        return failure;
    }
    bool mounted(const QString &folder) const override { return !pulled.contains(folder); }

    QStringList ejected;
    std::optional<Platform::EjectFailure> failure; // none: the eject succeeds
    QStringList pulled;                            // volumes taken out without asking
};
