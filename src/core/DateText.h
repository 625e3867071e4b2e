// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace Core {

// yyyymmdd, as in the names of the daily log files.
QString DateStamp(const QDate &date);
// hh:mm:ss, as at the start of every log line.
QString TimeText(const QTime &time);

} // namespace Core
