// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include <QObject>

#include "restore/Restorer.h"

class QThread;

namespace Ui {

// One restore on a thread of its own, so that the window answers while files come back. Its
// questions and progress reach the window's thread as signals; the window answers a question
// with answer(). Destroying it stops the restore and waits for the thread.
class RestoreRun final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestoreRun)

public:
    // The reader and whatever selected reads must stay untouched until finished.
    RestoreRun(const Archive::ArchiveReader &reader, const QString &destination,
               std::function<bool(const Archive::ArchiveEntry &entry)> selected, QObject *parent);
    ~RestoreRun() override;

    void start();
    // The file under way is dropped; a question waiting is answered "skip".
    void stop();
    // The answer to conflictMet; forAll answers the questions that follow as well.
    void answer(Restore::Conflict conflict, bool forAll);
    // Once finished.
    const Restore::RestoreSummary &summary() const { return m_summary; }

signals:
    void progressed(quint64 done, quint64 total, const QString &name);
    // A file of the archive is already at the destination, under that path.
    void conflictMet(const QString &existing);
    void finished();

private:
    Restore::Conflict ask(const QString &existing);

    Restore::Restorer m_restorer;
    Restore::RestoreSummary m_summary;
    std::unique_ptr<QThread> m_thread;
    std::mutex m_mutex;
    std::condition_variable m_answered;
    std::optional<Restore::Conflict> m_answer;
    std::optional<Restore::Conflict> m_forAll;
    bool m_stopping = false;
};

} // namespace Ui
