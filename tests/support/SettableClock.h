// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Clock.h"

// The real clock moved by a span a test chooses, so a planned minute comes at once.
class SettableClock final : public Platform::Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime().addMSecs(m_offsetMs); }
    // From now on the clock reads `moment`, and runs on from there.
    void setNow(const QDateTime &moment) { m_offsetMs = QDateTime::currentDateTime().msecsTo(moment); }
    qint64 offsetMs() const { return m_offsetMs; }

private:
    qint64 m_offsetMs = 0;
};
