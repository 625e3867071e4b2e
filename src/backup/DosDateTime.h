// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace Backup {

// The packed MS-DOS date and time of ZIP entries and of the scanner's
// DateFichier: the date in the high 16 bits, the time (two-second steps) in the
// low 16 bits, in local time. Dates before 1980 become 1 January 1980, the
// first date the form can hold.
quint32 dosDateTime(const QDateTime &moment);
// The same from seconds since the epoch, such as a file's last-write time.
quint32 dosDateTime(qint64 secondsSinceEpoch);
quint16 dosDatePart(quint32 packed);
quint16 dosTimePart(quint32 packed);

} // namespace Backup
