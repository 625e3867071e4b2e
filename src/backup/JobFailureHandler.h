#pragma once

#include <QString>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace Backup {

class BackupJob;

// The controls the failure handler reads and writes besides the job's own.
struct FailureControls
{
    QCheckBox *CheckBox_16 = nullptr; // e-mail on error
    QLineEdit *Edit20 = nullptr;      // error text of the next e-mail
    QListWidget *ListBox3 = nullptr;  // the backup queue
};

// The one handler of failures that escape an event handler: a log line, the
// e-mail, a stop of the job, a history row, and once, a fresh retry of a
// backup whose archive could not be updated in place.
class JobFailureHandler final
{
public:
    JobFailureHandler(BackupJob &job, FailureControls controls);

    void ApplicationEvents1Exception(const QString &message);

private:
    // Logs and e-mails that fail here are dropped: they would come back to
    // this same handler.
    void writeLogQuietly(const QString &line);
    void sendMailQuietly(const QString &text);
    void queueRetry();

    BackupJob &m_job;
    FailureControls m_controls;
    bool m_handling = false;
};

} // namespace Backup
