// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "alerts/ErrorAlerts.h"
#include "support/RecordingRows.h"

// Records the alerts raised instead of sounding, showing or mailing them.
class RecordingAlerts final : public Alerts::ErrorAlerts
{
public:
    void RaiseErrorAlerts(const QString &message) override { raised.append(message); }
    void SendErrorMail(const QString &) override {}
    void sendErrorMailQuietly(const QString &) override {}
    QStringList raised;
};
