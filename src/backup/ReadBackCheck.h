// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

#include "backup/JobMessages.h"

namespace Backup {

// What the log records when the archive just written does not read back.
inline const QString kReadBackFailedMessage = QString::fromUtf8(Messages::ReadBackFailed.french);

// Reads an archive just written back from its device, every entry's data
// checked against its CRC by the archive reader: cheap sticks lose or change
// bytes without a word, or claim more room than they have.
class ReadBackCheck final
{
public:
    // Makes the next reads of the file come from the device rather than from
    // memory; the file is flushed first.
    using DropPages = std::function<bool(int handle)>;

    ReadBackCheck();
    explicit ReadBackCheck(DropPages dropPages);

    // A Core::Failure with kReadBackFailedMessage, and the reader's own words
    // as its detail, when the directory or an entry written from that offset
    // on (an update's appended ones; the older ones were checked when they
    // were written) does not read back whole. whileReading is called every
    // kProgressHeartbeat or so, and may throw to end the check.
    void check(int writtenFile, quint64 writtenFrom, const QString &password,
               const std::function<void()> &whileReading) const;

private:
    DropPages m_dropPages;
};

} // namespace Backup
