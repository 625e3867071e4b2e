// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

namespace Platform {

// Notifications shown by the desktop (the bubbles of its notification service).
class DesktopNotifier
{
public:
    enum class Urgency
    {
        Normal,
        Critical
    };

    virtual ~DesktopNotifier() = default;
    // Returns at once. Where the desktop shows no notifications, nothing happens.
    virtual void notify(const QString &summary, const QString &body, Urgency urgency) = 0;
    // A question with the actions yes and no (their captions) where the desktop shows actions, a
    // plain notification elsewhere. Returns at once; answered runs at most once, with true for yes,
    // when the user picks an action.
    virtual void ask(const QString &summary, const QString &body, const QString &yes, const QString &no,
                     std::function<void(bool yes)> answered) = 0;
};

} // namespace Platform
