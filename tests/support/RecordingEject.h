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

    QStringList ejected;
    std::optional<Platform::EjectFailure> failure; // none: the eject succeeds
};
