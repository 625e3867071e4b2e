#pragma once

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
};

} // namespace Platform
