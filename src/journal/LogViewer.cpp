// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/LogViewer.h"

#include <QFileInfo>

namespace Journal::LogViewer {

QString Caption(const QString &logFile, const QString &ofDay)
{
    const QString name = QFileInfo(logFile).completeBaseName();
    return ofDay.arg(name.mid(6, 2) + QLatin1Char('/') + name.mid(4, 2) + QLatin1Char('/') + name.left(4));
}

} // namespace Journal::LogViewer
