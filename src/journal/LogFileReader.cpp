// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/LogFileReader.h"

#include <QFile>

#include "core/Failure.h"

namespace Journal {

namespace {

[[noreturn]] void raiseUnreadable(const QString &path, const QFile &file)
{
    // The message names the path and adds QFile's own error text.
    throw Core::Failure(QStringLiteral("Impossible de lire %1 : %2").arg(path, file.errorString()));
}

} // namespace

LogFileReader::LogFileReader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raiseUnreadable(path, file);
    m_data = file.readAll();
    // readAll returns whatever it got, so the device's error state is what tells a failed read
    // from an empty file.
    if (file.error() != QFileDevice::NoError)
        raiseUnreadable(path, file);
    // Skipping the UTF-8 byte-order mark keeps it out of the first field of the first line.
    if (m_data.startsWith("\xEF\xBB\xBF"))
        m_offset = 3;
}

QList<LogRow> LogFileReader::next(qsizetype count)
{
    QList<LogRow> rows;
    while (rows.size() < count && !atEnd()) {
        qsizetype end = m_data.indexOf('\n', m_offset);
        // following is where the next line starts; a last line without LF ends at the end of the
        // data.
        const qsizetype following = end < 0 ? m_data.size() : end + 1;
        if (end < 0)
            end = m_data.size();
        // A CR before the LF is dropped. For example, "ab\r\n" read from offset 0 gives end 2,
        // following 4 and the row "ab". The end > m_offset test keeps an empty line from reading
        // before its start.
        if (end > m_offset && m_data.at(end - 1) == '\r')
            --end;
        rows.append(readLogLine(QByteArrayView(m_data).sliced(m_offset, end - m_offset)));
        m_offset = following;
    }
    return rows;
}

QList<LogRow> LogFileReader::rest()
{
    // Every line takes at least one byte, so the data's size is never fewer than the lines left.
    return next(m_data.size());
}

} // namespace Journal
