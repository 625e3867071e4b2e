// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/restore/RestoreRun.h"

#include <QElapsedTimer>
#include <QThread>

namespace Ui {

namespace {

// Often enough for a moving bar, seldom enough not to flood the window's thread.
constexpr qint64 kProgressEveryMs = 100;

} // namespace

RestoreRun::RestoreRun(const Archive::ArchiveReader &reader, const QString &destination,
                       std::function<bool(const Archive::ArchiveEntry &entry)> selected, QObject *parent)
    : QObject(parent)
    , m_restorer(reader, destination)
{
    m_restorer.selected = std::move(selected);
    m_restorer.conflict = Restore::Conflict::Ask;
    // Each conflict is handed to ask(), which runs on the restore thread and blocks it until the
    // window calls answer() or stop().
    m_restorer.onConflict = [this](const Archive::ArchiveEntry &, const QString &existing) {
        return ask(existing);
    };
    // The timer is shared by every copy of the callback; an unstarted timer lets the first report
    // through, later ones wait 100 ms unless done has reached total, so the final count is never
    // dropped.
    auto shown = std::make_shared<QElapsedTimer>();
    m_restorer.progress = [this, shown](quint64 done, quint64 total, const QString &name) {
        if (shown->isValid() && shown->elapsed() < kProgressEveryMs && done < total)
            return;
        shown->start();
        emit progressed(done, total, name);
    };
    // Created but not started: start() runs it, and the restorer's result lands in m_summary,
    // which is only meaningful after finished.
    m_thread.reset(QThread::create([this] { m_summary = m_restorer.run(); }));
    connect(m_thread.get(), &QThread::finished, this, &RestoreRun::finished);
}

RestoreRun::~RestoreRun()
{
    // Stopping first wakes a question waiting in ask(), without which the wait below could block
    // on an unanswered dialog.
    stop();
    m_thread->wait();
}

void RestoreRun::start()
{
    m_thread->start();
}

void RestoreRun::stop()
{
    m_restorer.requestStop();
    // m_stopping is set under the mutex so ask() cannot miss the wakeup between its checks and its
    // wait.
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
    m_answered.notify_all();
}

void RestoreRun::answer(Restore::Conflict conflict, bool forAll)
{
    const std::lock_guard lock(m_mutex);
    m_answer = conflict;
    if (forAll)
        m_forAll = conflict;
    m_answered.notify_all();
}

Restore::Conflict RestoreRun::ask(const QString &existing)
{
    std::unique_lock lock(m_mutex);
    // A "for all" answer settles every later question without a signal.
    if (m_forAll)
        return *m_forAll;
    if (m_stopping)
        return Restore::Conflict::Skip;
    m_answer.reset();
    // The lock is dropped around the signal so that a slot connected directly can call answer()
    // without waiting on this mutex.
    lock.unlock();
    emit conflictMet(existing);
    lock.lock();
    m_answered.wait(lock, [this] { return m_answer.has_value() || m_stopping; });
    // Woken by stop() with no answer given, the file is skipped.
    return m_answer.value_or(Restore::Conflict::Skip);
}

} // namespace Ui
