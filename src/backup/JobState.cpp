// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/JobState.h"

#include <QLineEdit>

namespace Backup {

JobState::JobState(QLineEdit *Edit12, QLineEdit *Edit24, QObject *parent)
    : QObject(parent)
    , m_edit12(Edit12)
    , m_edit24(Edit24)
{
    // The idle flag reads "true" from construction, before any job has started.
    setIdleFlag(true);
}

void JobState::setIdleFlag(bool idle)
{
    m_edit12->setText(idle ? QStringLiteral("true") : QStringLiteral("false"));
}

void JobState::startChecks()
{
    // Only the phase moves here: the idle flag stays "true" through the checks.
    m_phase = Phase::Checking;
}

void JobState::startRunning()
{
    m_phase = Phase::Running;
    setIdleFlag(false);
    m_savePercent = 0;
    m_edit24->setText(QStringLiteral("0"));
}

void JobState::setSavePercent(int percent)
{
    m_phase = Phase::Saving;
    m_savePercent = percent;
    m_edit24->setText(QString::number(percent));
}

void JobState::finish(const JobEnd &end)
{
    // The phase is Idle before ended is emitted, so a receiver that asks idle() gets true; the
    // save percent keeps its last value.
    m_phase = Phase::Idle;
    setIdleFlag(true);
    emit ended(end);
}

} // namespace Backup
