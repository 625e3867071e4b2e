// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LinuxShell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace Platform {

bool LinuxShell::open(const QString &fileOrUrl)
{
    // Absolute paths become file URLs; anything else is parsed as a URL, so a relative path stays
    // a relative URL.
    const QUrl url = QFileInfo(fileOrUrl).isAbsolute() ? QUrl::fromLocalFile(fileOrUrl) : QUrl(fileOrUrl);
    return QDesktopServices::openUrl(url);
}

bool LinuxShell::explore(const QString &folder)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool LinuxShell::startDetached(const QString &program, const QStringList &arguments)
{
    // The program must be a path to an executable file, checked relative to the current directory,
    // so a bare name found only through PATH returns false.
    if (!QFileInfo(program).isExecutable())
        return false;
    return QProcess::startDetached(program, arguments);
}

} // namespace Platform
