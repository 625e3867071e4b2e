// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Backup {

// What an entry keeps of a Linux file beside what ZIP itself records: the
// "made by Unix" version, so that readers take the high half of the external
// attributes as the file's mode, and the modification time to the second in
// the extended-timestamp extra field, beside the two-second DOS date.
constexpr quint8 kMadeByUnix = 3;
constexpr quint16 kExtendedTimestampId = 0x5455;

// The external attributes of a folder or a regular file of that mode.
quint32 unixExternalAttributes(quint32 mode);

// The extended-timestamp extra field holding the modification time; empty
// for a time that its signed 32-bit field cannot hold.
QByteArray extendedTimestampField(qint64 modified);

} // namespace Backup
