// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "journal/LogLineReader.h"

namespace Journal {

// The lines of a log file, read at once and handed out as rows a batch at a
// time, so a window can show a long day while events run. Lines end at LF,
// with or without CR before it; a last line without a line end counts.
class LogFileReader final
{
public:
    // Reads the whole file; a file that cannot be opened or read raises
    // Core::Failure.
    explicit LogFileReader(const QString &path);

    bool atEnd() const { return m_offset >= m_data.size(); }
    // The rows of up to `count` lines more.
    QList<LogRow> next(qsizetype count);
    // Every row left.
    QList<LogRow> rest();

private:
    QByteArray m_data;
    qsizetype m_offset = 0;
};

} // namespace Journal
