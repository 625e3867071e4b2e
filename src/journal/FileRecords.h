// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QDateTime>
#include <QString>

#include "journal/Rows.h"

namespace Journal {

// Where rows go: the window's two lists, or the headless command's output.
class RecordSink
{
public:
    virtual ~RecordSink() = default;
    virtual void addHistoryRow(const HistoryRow &row) = 0;
    virtual void addCopiedFileRow(const CopiedFileRow &row) = 0;
    // While a job runs, rows may be shown in batches; off shows every row that waits.
    virtual void setBatching(bool) {}
};

// The writer of rows of the list of copied files and of file-error records.
class FileRecords final
{
public:
    using Clock = std::function<QDateTime()>;

    // loggingOn tells whether log lines are written (the log switch).
    FileRecords(RecordSink &sink, std::function<bool()> loggingOn, Clock clock = &QDateTime::currentDateTime);

    // One row of the copied-files list; for image code "6" also a history row
    // and, with logging on, a log line. All arguments are texts.
    void lisstajoutqv(const QString &number, const QString &imageCode, const QString &errorCode,
                      const QString &message, const QString &name);

private:
    RecordSink &m_sink;
    std::function<bool()> m_loggingOn;
    Clock m_clock;
};

} // namespace Journal
