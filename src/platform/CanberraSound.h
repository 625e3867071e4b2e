#pragma once

#include "platform/Sound.h"

struct ca_context;

namespace Platform {

// Plays the freedesktop sound theme's events through libcanberra.
class CanberraSound final : public Sound
{
public:
    CanberraSound();
    ~CanberraSound() override;
    CanberraSound(const CanberraSound &) = delete;
    CanberraSound &operator=(const CanberraSound &) = delete;

    bool beep() override;

private:
    ca_context *m_context = nullptr; // kept: sounds play after play() has returned
};

} // namespace Platform
