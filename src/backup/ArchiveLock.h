// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

#include <QString>

#include "platform/FileLock.h"

namespace Backup {

// How long a writer waits for another one of the same archive before it gives up.
constexpr std::chrono::milliseconds kArchiveLockWait{3000};

// One writer per archive across the user's processes (the window, the command
// started by a timer): whoever holds it may recover, write and replace the
// archive. A writer killed at any moment leaves nothing that blocks the next one.
class ArchiveLock final
{
public:
    explicit ArchiveLock(const QString &archive);

    enum class Result
    {
        Acquired,
        HeldByOther, // still held by another writer after the wait
        Unavailable, // the lock file cannot be made
    };

    // Tries for up to `wait`; events keep running between tries.
    Result acquire(std::chrono::milliseconds wait);

    // The file that stands for the archive's lock: in the user's runtime folder, named after the archive.
    static QString lockFilePath(const QString &archive);

private:
    Platform::FileLock m_lock;
};

} // namespace Backup
