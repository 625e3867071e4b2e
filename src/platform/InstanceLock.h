// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Platform {

// One running instance per user: an exclusive lock on a per-user file, held
// until this object is destroyed or the process ends. The file is never
// reached through a link, and must belong to this user.
class InstanceLock final
{
public:
    enum class Outcome
    {
        Acquired,
        HeldElsewhere, // another process of this user holds it
        Unavailable,   // no lock can be had here; error() says why
    };

    explicit InstanceLock(const QString &name);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    Outcome acquire();
    // Why the lock could not be had, in French, for the user.
    QString error() const { return m_error; }

    // The lock file: in XDG_RUNTIME_DIR, or in /tmp with the user's number
    // where there is no runtime folder.
    static QString lockFilePath(const QString &name);

private:
    Outcome unavailable(const QString &reason);

    QString m_path;
    QString m_error;
    int m_fd = -1;
};

} // namespace Platform
