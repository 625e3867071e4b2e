// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace Platform {

// A wait of a fixed length during which pending events keep running, so the
// window stays live; tests hand in one that returns at once.
class Pause
{
public:
    virtual ~Pause() = default;
    virtual void wait(std::chrono::milliseconds length) = 0;
};

// Runs the event loop until the time is up.
class EventLoopPause final : public Pause
{
public:
    void wait(std::chrono::milliseconds length) override;
};

} // namespace Platform
