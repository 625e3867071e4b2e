// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>

class QLabel;
class QProgressBar;

namespace Backup {

// Progress bars and texts moved at a pace a person can read. A QProgressBar repaints at once,
// through its window, whenever its percentage changes, and a label lays its text out again on every
// change: a job of many small files changes them several times a file, and the repaints, not the
// backup, would take the time. A value is shown at once when its control has not changed for a
// while, else when the pace allows; the last one always shows.
class PacedIndicators final
{
public:
    PacedIndicators();

    void setValue(QProgressBar *bar, int percent);
    // The text is made only when it is shown.
    void setText(QLabel *label, std::function<QString()> text);
    // Shows what waits, now: nothing changes the controls after this.
    void flush();

private:
    struct Paced
    {
        QPointer<QObject> control;
        std::function<void()> waiting;
        QElapsedTimer sinceShown;
    };

    void pace(QObject *control, std::function<void()> show);
    void show(Paced &paced);
    void showWaiting();

    QHash<const QObject *, Paced> m_controls;
    QTimer m_timer;
};

} // namespace Backup
