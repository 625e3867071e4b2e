#pragma once

#include <QStringList>

#include "platform/DesktopNotifier.h"

// Records the notifications as "summary|body" instead of showing them.
class RecordingNotifier final : public Platform::DesktopNotifier
{
public:
    void notify(const QString &summary, const QString &body, Urgency) override
    {
        shown.append(summary + QLatin1Char('|') + body);
    }

    QStringList shown;
};
