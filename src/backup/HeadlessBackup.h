#pragma once

#include <QString>
#include <QTextStream>

#include "backup/BackupArchive.h"

namespace Backup {

// One backup run without a window, with the scanner and archive writer the
// window's job uses: the rows of the copied-files list and a summary go to
// `out`, errors to `err`. Pending events run where the window lets them run.
class HeadlessBackup final
{
public:
    struct Request
    {
        QString source;
        QString target;
        QString filter = QStringLiteral("*.*");
        bool subfolders = true;
        ArchiveOptions options;
        // Prints the worst lateness of a timer on the event loop during the backup.
        bool reportLatency = false;
    };

    enum class Outcome
    {
        Done = 0,
        Failed = 1,       // nothing written: the previous archive, if any, is as it was
        FilesMissing = 3, // archive written, but some files could not be read
    };

    HeadlessBackup(QTextStream &out, QTextStream &err);
    Outcome run(const Request &request);

private:
    QTextStream &m_out;
    QTextStream &m_err;
};

} // namespace Backup
