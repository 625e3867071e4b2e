// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Pause.h"

// Pauses that end at once, so slides and waits cost a test nothing.
class NoPause final : public Platform::Pause
{
public:
    void wait(std::chrono::milliseconds) override {}
};
