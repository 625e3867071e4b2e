// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "platform/FileLock.h"

namespace Platform {

// One running instance per user: the lock of a per-user file, held until this object is
// destroyed or the process ends.
class InstanceLock final
{
public:
    using Outcome = FileLock::Outcome;

    explicit InstanceLock(const QString &name);

    Outcome acquire();
    // Why the lock could not be had, in French, for the user.
    QString error() const { return m_error; }

    // The lock file: in XDG_RUNTIME_DIR, or in /tmp with the user's number
    // where there is no runtime folder.
    static QString lockFilePath(const QString &name);

private:
    FileLock m_lock;
    QString m_error;
};

} // namespace Platform
