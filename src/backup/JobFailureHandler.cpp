#include "backup/JobFailureHandler.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QThread>
#include <QTime>

#include "alerts/ErrorAlerts.h"
#include "backup/BackupJob.h"
#include "backup/ZipArchiveWriter.h"
#include "journal/LogFile.h"
#include "journal/LogLines.h"

namespace Backup {

namespace {

const QString kUpdateImpossible = QStringLiteral("Modification et analyse impossible");
constexpr unsigned long kRetryPauseMs = 1000;

} // namespace

JobFailureHandler::JobFailureHandler(BackupJob &job, FailureControls controls)
    : m_job(job)
    , m_controls(controls)
{
}

void JobFailureHandler::writeLogQuietly(const QString &line)
{
    if (!m_job.controls().options.CheckBox_12->isChecked())
        return;
    try {
        Journal::WriteLogLine(line);
    } catch (...) {
        qWarning("Kestrivane: %s", qUtf8Printable(line));
    }
}

void JobFailureHandler::sendMailQuietly(const QString &text)
{
    m_controls.Edit20->setText(text);
    try {
        m_job.alerts().SendErrorMail();
    } catch (...) {
        qWarning("Kestrivane: %s", qUtf8Printable(text));
    }
}

void JobFailureHandler::ApplicationEvents1Exception(const QString &error)
{
    // A failure met while this handler runs (its e-mail lets events run) is
    // not handled a second time.
    if (m_handling) {
        qWarning("Kestrivane: %s", qUtf8Printable(error));
        return;
    }
    m_handling = true;
    const auto done = qScopeGuard([this] { m_handling = false; });

    const CurrentJob &job = m_job.controls().current;
    BackupArchive &archive = m_job.archive();
    if (archive.endOfJobMark()) {
        archive.clearEndOfJobMark();
        archive.CloseArchive();
    }
    const QTime now = QTime::currentTime();
    QString message = error;
    writeLogQuietly(
        Journal::LogLines::ErrorWithItem(now, message, m_job.controls().indicators.Label5->text()));
    if (m_controls.CheckBox_16->isChecked())
        sendMailQuietly(message + QLatin1Char(' ') + job.Edit3->text() + QLatin1Char(' ') +
                        job.Edit4->text());
    m_job.StopJob();
    m_job.controls().tray.setAnimated(false);
    if (message == kUpdateRefusedMessage)
        message = kUpdateImpossible;
    const bool updateRefused = message == kUpdateImpossible;
    m_job.rows().addHistoryRow(Journal::HistoryRows::Error(now, message, updateRefused));
    writeLogQuietly(Journal::LogLines::Error(now, message));
    if (updateRefused && !m_job.RetryUsed)
        queueRetry();
    m_job.setIdle(true);
}

void JobFailureHandler::queueRetry()
{
    m_job.RetryUsed = true;
    const CurrentJob &job = m_job.controls().current;
    const QString source = job.Edit3->text();
    const QString target = job.Edit4->text();
    const QString filter = job.Edit2->text();
    m_job.rows().addHistoryRow(
        Journal::HistoryRows::RetryQueued(QTime::currentTime(), source, target, filter));
    const QString subfolders = job.CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const QString archive = target + QLatin1Char('/') + ZipArchiveName(source);
    if (QFile::exists(archive))
        QFile::remove(archive);
    QThread::msleep(kRetryPauseMs);
    m_controls.ListBox3->addItem(source + QLatin1Char('|') + target + QLatin1Char('|') + filter +
                                 QLatin1Char('|') + subfolders + QLatin1Char('|'));
}

} // namespace Backup
