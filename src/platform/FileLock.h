// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Platform {

// An exclusive lock on a file of the user's own, held until this object is destroyed or its
// process ends. The kernel lets it go with its holder, so a holder killed at any moment leaves
// nothing that blocks the next one. The file is never reached through a link, and must be a
// regular file of this user; it stays in place once released.
class FileLock final
{
public:
    enum class Outcome
    {
        Acquired,
        HeldElsewhere, // another holder has it, in this process or another
        Unavailable,   // no lock can be had on this file; failure() says why
    };

    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Never waits.
    Outcome tryLock();
    QString path() const { return m_path; }
    // Why the lock could not be had, in French.
    QString failure() const { return m_failure; }

private:
    Outcome unavailable(QString reason);

    QString m_path;
    QString m_failure;
    int m_fd = -1;
};

} // namespace Platform
