// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "backup/JobEnd.h"

class QLineEdit;

namespace Backup {

// Where the job stands: idle, checking its folders, running, saving its
// archive. It owns the idle flag Edit12 ("true" when no job runs, "false"
// from the start of the scan) and the save percent Edit24; every reader asks
// here, and ended() says when a job is over and how.
class JobState final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JobState)

public:
    enum class Phase
    {
        Idle,
        Checking, // the checks before the scan, which may let events run
        Running,
        Saving,
    };

    JobState(QLineEdit *Edit12, QLineEdit *Edit24, QObject *parent = nullptr);

    Phase phase() const { return m_phase; }
    bool idle() const { return m_phase == Phase::Idle; }
    int savePercent() const { return m_savePercent; }

    void startChecks();
    // The scan starts: the idle flag turns "false", the save percent "0".
    void startRunning();
    void setSavePercent(int percent);
    // Back to idle; emits ended.
    void finish(const JobEnd &end);

signals:
    void ended(const Backup::JobEnd &end);

private:
    void setIdleFlag(bool idle);

    QLineEdit *m_edit12;
    QLineEdit *m_edit24;
    Phase m_phase = Phase::Idle;
    int m_savePercent = 0;
};

} // namespace Backup
