#pragma once

#include "platform/Pause.h"

// Pauses that end at once, so slides and waits cost a test nothing.
class NoPause final : public Platform::Pause
{
public:
    void wait(std::chrono::milliseconds) override {}
};
