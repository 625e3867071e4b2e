// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/DosDateTime.h"

#include <ctime>

namespace Backup {

quint32 dosDateTime(const QDateTime &moment)
{
    return dosDateTime(moment.isValid() ? moment.toSecsSinceEpoch() : 0);
}

quint32 dosDateTime(qint64 secondsSinceEpoch)
{
    // localtime_r rather than QDateTime: Qt asks the C library to read the
    // time zone again at every conversion, a look at /etc/localtime for each
    // of the thousands of files an update compares.
    const auto seconds = std::time_t(secondsSinceEpoch);
    std::tm local = {};
    if (!localtime_r(&seconds, &local) || local.tm_year + 1900 < 1980)
        return quint32(1 << 5 | 1) << 16; // 1 January 1980, 00:00
    if (local.tm_year + 1900 > 2107)
        return quint32(127 << 9 | 12 << 5 | 31) << 16 | quint32(23 << 11 | 59 << 5 | 29);
    const quint32 dosDate =
        quint32(local.tm_year + 1900 - 1980) << 9 | quint32(local.tm_mon + 1) << 5 | quint32(local.tm_mday);
    const quint32 dosTime =
        quint32(local.tm_hour) << 11 | quint32(local.tm_min) << 5 | quint32(qMin(local.tm_sec, 59) / 2);
    return dosDate << 16 | dosTime;
}

quint16 dosDatePart(quint32 packed)
{
    return quint16(packed >> 16);
}

quint16 dosTimePart(quint32 packed)
{
    return quint16(packed & 0xFFFF);
}

} // namespace Backup
