// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <memory>

#include <QString>

class QLockFile;

namespace Backup {

// How long a writer waits for another one of the same archive before it gives up.
constexpr std::chrono::milliseconds kArchiveLockWait{3000};

// One writer per archive across the user's processes (the window, the command
// started by a timer): whoever holds it may recover, write and replace the
// archive. A lock left by a killed process is taken over.
class ArchiveLock final
{
public:
    explicit ArchiveLock(const QString &archive);
    ~ArchiveLock();
    ArchiveLock(const ArchiveLock &) = delete;
    ArchiveLock &operator=(const ArchiveLock &) = delete;

    enum class Result
    {
        Acquired,
        HeldByOther, // still held by another process after the wait
        Unavailable, // the lock file cannot be made
    };

    // Tries for up to `wait`; events keep running between tries.
    Result acquire(std::chrono::milliseconds wait);

    // The file that stands for the archive's lock: in the user's runtime folder, named after the archive.
    static QString lockFilePath(const QString &archive);

private:
    std::unique_ptr<QLockFile> m_file;
};

} // namespace Backup
