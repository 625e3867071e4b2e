// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/EventLoopLatency.h"

namespace Backup {

EventLoopLatency::EventLoopLatency(int intervalMs)
    : m_interval(intervalMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { turn(); });
}

void EventLoopLatency::start()
{
    m_worst = 0;
    m_sinceLastTurn.start();
    m_timer.start();
}

void EventLoopLatency::stop()
{
    m_timer.stop();
    // The stretch since the last turn counts too: the work may end on a long one.
    turn();
}

void EventLoopLatency::turn()
{
    m_worst = qMax(m_worst, m_sinceLastTurn.restart() - m_interval);
}

} // namespace Backup
