#pragma once

#include <QStringList>

#include "platform/VolumeEject.h"

// Records the volumes it is asked to eject and answers with `error`.
class RecordingEject final : public Platform::VolumeEject
{
public:
    QString eject(const QString &folder) override
    {
        ejected.append(folder);
        return error;
    }

    QStringList ejected;
    QString error; // empty: the eject succeeds
};
