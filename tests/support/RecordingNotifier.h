// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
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

    void ask(const QString &summary, const QString &body, const QString &, const QString &,
             std::function<void(bool yes)> answered) override
    {
        shown.append(summary + QLatin1Char('|') + body);
        this->answered = std::move(answered);
    }

    QStringList shown;
    std::function<void(bool yes)> answered; // of the last question
};
