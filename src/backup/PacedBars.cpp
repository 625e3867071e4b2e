// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/PacedBars.h"

namespace Backup {

namespace {

constexpr int kPaceMs = 100;

} // namespace

PacedBars::PacedBars()
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kPaceMs);
    // The timer fires once, kPaceMs after it is started, and shows every bar's waiting value.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { showWaiting(); });
}

void PacedBars::setValue(QProgressBar *bar, int percent)
{
    if (!bar)
        return;
    Paced &paced = m_bars[bar];
    paced.bar = bar;
    paced.waiting = percent;
    // A bar never shown, or unchanged for 100 ms, takes the value now. Otherwise the value waits,
    // and the timer shows it later if it is not already running. Further values within the pause
    // only overwrite waiting.
    if (!paced.sinceShown.isValid() || paced.sinceShown.hasExpired(kPaceMs))
        show(paced);
    else if (!m_timer.isActive())
        m_timer.start();
}

void PacedBars::cancel()
{
    m_timer.stop();
    m_bars.clear();
}

void PacedBars::show(Paced &paced)
{
    if (!paced.bar || paced.bar->value() == paced.waiting)
        return;
    paced.bar->setValue(paced.waiting);
    paced.sinceShown.start();
}

void PacedBars::showWaiting()
{
    for (Paced &paced : m_bars)
        show(paced);
}

} // namespace Backup
