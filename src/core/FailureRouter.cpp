// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FailureRouter.h"

#include <cstdio>

namespace Core {

void FailureRouter::report(const Failure &failure) const
{
    if (!m_handler) {
        std::fprintf(stderr, "Kestrivane: %s\n", qUtf8Printable(failure.message()));
        return;
    }
    try {
        m_handler(failure);
    } catch (...) {
        // The handler records failures itself; one it meets while recording is
        // dropped rather than handled again.
        std::fprintf(stderr, "Kestrivane: %s\n", qUtf8Printable(failure.message()));
    }
}

} // namespace Core
