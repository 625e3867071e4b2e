// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace Platform {

// Turns SIGTERM into a signal on the event loop, so the program can save its
// settings and end in order when it is asked to stop.
class TerminationWatcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TerminationWatcher)

public:
    // Catches SIGTERM from now on, before any Qt object exists: a request that
    // arrives during start-up waits for the watcher and the event loop. Called
    // first thing in main; later calls change nothing.
    static void catchTermination();

    explicit TerminationWatcher(QObject *parent = nullptr);
    ~TerminationWatcher() override;

signals:
    void terminationRequested();

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace Platform
