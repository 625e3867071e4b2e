// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstanceLock.h"

#include <unistd.h>

#include <QDir>

namespace Platform {

InstanceLock::InstanceLock(const QString &name)
    : m_lock(lockFilePath(name))
{
}

QString InstanceLock::lockFilePath(const QString &name)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder is used only when set and existing; otherwise for name "app" and user
    // number 1000 the path is "/tmp/app-1000.lock".
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QLatin1Char('/') + name + QStringLiteral(".lock");
    return QStringLiteral("/tmp/%1-%2.lock").arg(name).arg(::getuid());
}

InstanceLock::Outcome InstanceLock::acquire()
{
    const Outcome outcome = m_lock.tryLock();
    // Only Unavailable writes a message; any other outcome leaves the earlier message as it was.
    if (outcome == Outcome::Unavailable)
        m_error = QStringLiteral(
                      "Le verrou %1, qui empêche Kestrivane de tourner deux fois, n'a pas pu être pris : %2")
                      .arg(m_lock.path(), m_lock.failure());
    return outcome;
}

} // namespace Platform
