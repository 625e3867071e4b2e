// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTextStream>

#include "backup/BackupArchive.h"
#include "core/MessageLabels.h"
#include "journal/FileRecords.h"
#include "platform/GioNetworkShares.h"

namespace Backup {

// One backup run without a window, with the scanner, archive writer and
// recorder the window's job uses: the same history rows (to `rows`) and log
// lines, the rows of the copied-files list, a summary to `out`, errors to
// `err`. Pending events run where the window lets them run.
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
        bool logging = true; // lines in the day's log file
        // Prints the worst lateness of a timer on the event loop during the backup.
        bool reportLatency = false;
    };

    enum class Outcome
    {
        Done = 0,
        Failed = 1,       // nothing written: the previous archive, if any, is as it was
        FilesMissing = 3, // archive written, but some files could not be read
    };

    // texts: the words of the summary and of the failures; French without them.
    HeadlessBackup(Journal::RecordSink &rows, QTextStream &out, QTextStream &err,
                   Core::MessageLabels texts = {});
    Outcome run(const Request &request);
    // Only gives the archive of source in target its state from before an interrupted update.
    Outcome recover(const QString &source, const QString &target);

private:
    Journal::RecordSink &m_rows;
    QTextStream &m_out;
    QTextStream &m_err;
    Core::MessageLabels m_texts;
    Platform::GioNetworkShares m_shares; // the desktop's mounted shares, for network folders
};

} // namespace Backup
