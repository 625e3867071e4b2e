// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace Backup {

// Measures how late a short timer fires while the owner's work lets events
// run: the worst lateness is the longest stretch the event loop was not
// served, less the timer's interval.
class EventLoopLatency final
{
public:
    explicit EventLoopLatency(int intervalMs = 10);

    void start();
    void stop();
    // Milliseconds; 0 when the timer was always on time.
    qint64 worstLateness() const { return m_worst; }

private:
    void turn();

    int m_interval;
    QTimer m_timer;
    QElapsedTimer m_sinceLastTurn;
    qint64 m_worst = 0;
};

} // namespace Backup
