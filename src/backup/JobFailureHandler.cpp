// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/JobFailureHandler.h"

#include <QFile>
#include <QScopeGuard>

#include "alerts/ErrorAlerts.h"
#include "backup/ArchiveLock.h"
#include "backup/BackupJob.h"
#include "backup/ShownFailure.h"
#include "core/Failure.h"
#include "platform/Pause.h"
#include "schedule/BackupQueue.h"

namespace Backup {

namespace {

// The one-second wait that alertAndRetry takes after removing a refused archive and before it
// queues the retried request.
constexpr std::chrono::milliseconds kRetryPause{1000};

} // namespace

// The job, the alerts, the queue and the pause are held by reference, so each must outlive the
// handler. Only the links are kept by value, moved in.
JobFailureHandler::JobFailureHandler(BackupJob &job, FailureLinks links, Alerts::ErrorAlerts &alerts,
                                     Schedule::BackupQueue &queue, Platform::Pause &pause)
    : m_job(job)
    , m_links(std::move(links))
    , m_alerts(alerts)
    , m_queue(queue)
    , m_pause(pause)
{
}

void JobFailureHandler::sendMailQuietly(const QString &text)
{
    try {
        // An exception from the e-mail is caught whatever its type, so none leaves the failure
        // handler. The text still reaches the log as a warning.
        m_alerts.sendErrorMailQuietly(text);
    } catch (...) {
        qWarning("Kestrivane: %s", qUtf8Printable(text));
    }
}

void JobFailureHandler::ApplicationEvents1Exception(const Core::Failure &failure)
{
    // A failure met while this handler runs (its e-mail and its pause let
    // events run) is not handled a second time.
    if (m_handling) {
        qWarning("Kestrivane: %s", qUtf8Printable(failure.message()));
        return;
    }
    m_handling = true;
    // The guard clears the flag on every way out, including a throw from the recorder or the
    // e-mail, so the next failure is handled again.
    const auto done = qScopeGuard([this] { m_handling = false; });

    // Interrupting first gives the request and the item under way that the history row needs.
    // Source and target are recorded only when a job was running, and are empty otherwise.
    const InterruptedJob job = m_job.interrupt();
    m_job.recorder().failed(failure.loggedText(), job.item, recordedFailureText(failure),
                            failure.kind() == Core::Failure::Kind::ArchiveNotUpdatable,
                            job.running ? job.request.source : QString(),
                            job.running ? job.request.target : QString());
    alertAndRetry(failure, job);
}

// Unlike ApplicationEvents1Exception, it writes no history row, because the run has recorded the
// failure. It keeps the same guard against a failure met while handling.
void JobFailureHandler::jobFailed(const Core::Failure &failure, const InterruptedJob &job)
{
    if (m_handling) {
        qWarning("Kestrivane: %s", qUtf8Printable(failure.message()));
        return;
    }
    m_handling = true;
    const auto done = qScopeGuard([this] { m_handling = false; });
    alertAndRetry(failure, job);
}

void JobFailureHandler::alertAndRetry(const Core::Failure &failure, const InterruptedJob &job)
{
    const Schedule::BackupRequest &request = job.request;
    const QString source = job.running ? request.source : QString();
    const QString target = job.running ? request.target : QString();
    // With no job running, source and target are empty, and the e-mail text then ends in two
    // spaces.
    if (m_links.options().mailOnError)
        sendMailQuietly(shownFailure(failure.message(), m_links.texts) + QLatin1Char(' ') + source +
                        QLatin1Char(' ') + target);

    // RetryUsed is set before anything that lets events run, so at most one retry is queued for
    // the job. A request that was not running is never retried.
    if (failure.kind() == Core::Failure::Kind::ArchiveNotUpdatable && job.running && !m_job.RetryUsed) {
        m_job.RetryUsed = true;
        m_job.recorder().retryQueued(source, target, request.filter);
        // The refused archive is removed before the wait, so when its removal succeeds the queued
        // request finds no archive left to update.
        removeRefusedArchive(m_job.archivePathOf(request));
        m_pause.wait(kRetryPause);
        m_queue.append(request);
    }
    // Last, so that whoever waits for the end already sees the retry queued.
    m_job.endFailed(recordedFailureText(failure));
}

void JobFailureHandler::removeRefusedArchive(const QString &archive)
{
    // Never under another process that writes it.
    ArchiveLock lock(archive);
    // A zero wait: if another process holds the lock, the archive is left where it is, and the
    // retry is still queued after the pause.
    if (lock.acquire(std::chrono::milliseconds(0)) == ArchiveLock::Result::Acquired && QFile::exists(archive))
        QFile::remove(archive);
}

} // namespace Backup
