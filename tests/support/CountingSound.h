#pragma once

#include "platform/Sound.h"

// Counts the sounds instead of playing them.
class CountingSound final : public Platform::Sound
{
public:
    bool beep() override
    {
        ++beeps;
        return true;
    }

    int beeps = 0;
};
