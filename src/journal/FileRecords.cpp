// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/FileRecords.h"

#include "journal/LogFile.h"
#include "journal/LogLines.h"

namespace Journal {

FileRecords::FileRecords(RecordSink &sink, std::function<bool()> loggingOn, Clock clock)
    : m_sink(sink)
    , m_loggingOn(std::move(loggingOn))
    , m_clock(std::move(clock))
{
}

// The copied-files row is added last in every case, so an error's history row and log line come
// before its file row.
void FileRecords::lisstajoutqv(const QString &number, const QString &imageCode, const QString &errorCode,
                               const QString &message, const QString &name)
{
    // The image code is compared as text. Only "6" also reaches the history and, when logging is
    // on, the log.
    if (imageCode == QStringLiteral("6")) {
        // A single clock reading dates both the history row and the log line, so they carry the
        // same time.
        const QDateTime now = m_clock();
        m_sink.addHistoryRow(HistoryRows::fileError(now.time(), name, message));
        // An empty loggingOn function counts as logging off here.
        if (m_loggingOn && m_loggingOn())
            WriteLogLine(LogLines::fileError(now.time(), name, message), now);
    }
    // toInt() gives 0 for a code that is not a number. The device column is left empty.
    m_sink.addCopiedFileRow({imageCode.toInt(), number, name, QString(), message, errorCode});
}

} // namespace Journal
