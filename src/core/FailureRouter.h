// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <functional>

#include <QString>

#include "core/Failure.h"

namespace Core {

// Hands every failure that escapes an event handler to the one
// application-wide failure handler. Handlers bound to controls, timers and
// platform events are wrapped with guard() so nothing escapes into Qt.
class FailureRouter final
{
public:
    using Handler = std::function<void(const Failure &failure)>;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    void report(const Failure &failure) const;
    void report(const QString &message) const { report(Failure(message)); }

    // Runs work; a failure it raises goes to the handler instead of the caller.
    template <typename Work> void run(Work &&work) const
    {
        try {
            std::forward<Work>(work)();
        } catch (const Failure &failure) {
            report(failure);
        } catch (const std::exception &error) {
            report(QString::fromLocal8Bit(error.what()));
        }
    }

    // A handler without arguments, for connect(), that runs work guarded.
    template <typename Work> auto guard(Work work) const
    {
        return [this, work] { run(work); };
    }

private:
    Handler m_handler;
};

} // namespace Core
