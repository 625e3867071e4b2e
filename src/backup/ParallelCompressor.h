// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "backup/ItemCompressor.h"

namespace Backup {

// Compresses files on worker threads, one per core (two at most), while the
// calling thread reports their progress and results strictly in the order of
// the list, so events reach the owner as a one-thread writer would raise
// them. A report that throws stops the workers and reaches the caller.
class ParallelCompressor final
{
public:
    // Progress of the file at index (0 first), then its outcome: an item, or a failure.
    using Progress = std::function<void(std::size_t index, int percent)>;
    using Done = std::function<void(std::size_t index, std::unique_ptr<CompressedItem> item,
                                    std::optional<ItemFailure> failure)>;

    // Called at least every kProgressHeartbeat while the caller waits for a
    // file, so that the owner can let pending events run.
    using Waiting = std::function<void()>;

    ParallelCompressor(DeflationOption level, const QString &workFolder, qint64 memoryBudget);

    void run(const std::vector<QByteArray> &paths, const Progress &progress, const Done &done,
             const Waiting &waiting = {});

private:
    DeflationOption m_level;
    std::shared_ptr<SharedWorkFile> m_workFile;
    qint64 m_memoryBudget;
};

} // namespace Backup
