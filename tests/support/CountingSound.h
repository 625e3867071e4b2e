// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "platform/Sound.h"

// Counts the sounds instead of playing them, and records every request in order.
class CountingSound final : public Platform::Sound
{
public:
    bool beep() override
    {
        ++beeps;
        requests.append(QStringLiteral("bell"));
        return playable;
    }
    bool playFile(const QString &path) override
    {
        requests.append(QStringLiteral("file ") + path);
        return playable && filePlayable;
    }
    void playTone(int frequencyHz, int durationMs) override
    {
        requests.append(QStringLiteral("tone %1 Hz %2 ms").arg(frequencyHz).arg(durationMs));
    }

    int beeps = 0;
    QStringList requests;
    bool playable = true;     // false: no sound can be started at all
    bool filePlayable = true; // false: a sound file cannot be started (missing, unreadable)
};
