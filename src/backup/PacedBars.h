// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace Backup {

// Progress bars moved at a pace a person can read. A QProgressBar repaints at once, through its
// window, whenever its percentage changes, and a job of many small files moves a file's bar from 0
// to 100 twice a file: the repaints, not the backup, would take the time. A value is shown at once
// when the bar has not changed for a while, else when the pace allows; the last one always shows.
class PacedBars final
{
public:
    PacedBars();

    void setValue(QProgressBar *bar, int percent);
    // No value waits any more; the bars keep what they show.
    void cancel();

private:
    struct Paced
    {
        QPointer<QProgressBar> bar;
        int waiting = 0;
        QElapsedTimer sinceShown;
    };

    void show(Paced &paced);
    void showWaiting();

    QHash<const QProgressBar *, Paced> m_bars;
    QTimer m_timer;
};

} // namespace Backup
