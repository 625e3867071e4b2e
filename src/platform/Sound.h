// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Platform {

// Event sounds of the desktop. Every request returns at once; the sound plays on.
class Sound
{
public:
    virtual ~Sound() = default;
    // The desktop's default sound (its "bell"). False when it could not be started.
    virtual bool beep() = 0;
    // A sound file. False when it could not be started at all (missing or unreadable
    // file, no sound output).
    virtual bool playFile(const QString &path) = 0;
    // A generated tone, started once the sounds requested before it have ended.
    virtual void playTone(int frequencyHz, int durationMs) = 0;
};

} // namespace Platform
