// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/PacedIndicators.h"

#include <QLabel>
#include <QProgressBar>

namespace Backup {

namespace {

constexpr int kPaceMs = 100;

} // namespace

PacedIndicators::PacedIndicators()
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kPaceMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { showWaiting(); });
}

void PacedIndicators::setValue(QProgressBar *bar, int percent)
{
    if (!bar)
        return;
    // Only the last closure given for a control survives until it is shown.
    pace(bar, [bar, percent] {
        if (bar->value() != percent)
            bar->setValue(percent);
    });
}

void PacedIndicators::setText(QLabel *label, std::function<QString()> text)
{
    if (!label)
        return;
    // text() runs only when the closure runs, not at this call.
    pace(label, [label, text = std::move(text)] {
        const QString shown = text();
        if (label->text() != shown)
            label->setText(shown);
    });
}

void PacedIndicators::flush()
{
    m_timer.stop();
    showWaiting();
    // Every waiting closure has run before the map is emptied, so a later timeout finds nothing to
    // show.
    m_controls.clear();
}

void PacedIndicators::pace(QObject *control, std::function<void()> show)
{
    Paced &paced = m_controls[control];
    paced.control = control;
    paced.waiting = std::move(show);
    // A control never shown, or quiet for 100 ms, is shown now. Otherwise its closure is left for
    // the single-shot timer.
    if (!paced.sinceShown.isValid() || paced.sinceShown.hasExpired(kPaceMs))
        this->show(paced);
    else if (!m_timer.isActive())
        m_timer.start();
}

void PacedIndicators::show(Paced &paced)
{
    if (!paced.waiting)
        return;
    // The closure is moved out and the slot emptied before it runs, so a second showWaiting does
    // not run it again. A control destroyed meanwhile drops its closure without running it.
    const std::function<void()> waiting = std::move(paced.waiting);
    paced.waiting = nullptr;
    if (!paced.control)
        return;
    waiting();
    paced.sinceShown.start();
}

void PacedIndicators::showWaiting()
{
    for (Paced &paced : m_controls)
        show(paced);
}

} // namespace Backup
