// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ParallelCompressor.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Backup {

namespace {

// Thrown inside a worker to abandon its file once the run is stopped.
struct Stopped
{
};

// What a worker hands back for one file.
struct Slot
{
    // Stays -1 until the compressor reports. The caller forwards only values above the last one it
    // reported.
    std::atomic<int> percent{-1};
    // Set only after item or failure is stored, so a reader that sees done as true also sees them.
    std::atomic<bool> done{false};
    std::unique_ptr<CompressedItem> item;
    std::optional<ItemFailure> failure;
};

} // namespace

ParallelCompressor::ParallelCompressor(DeflationOption level, const QString &workFolder, qint64 memoryBudget)
    : m_level(level)
    , m_workFile(std::make_shared<SharedWorkFile>(workFolder))
    , m_memoryBudget(memoryBudget)
{
}

void ParallelCompressor::run(const std::vector<QByteArray> &paths, const Progress &progress, const Done &done,
                             const Waiting &waiting)
{
    if (paths.empty())
        return;
    std::vector<Slot> outcomes(paths.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::atomic<qint64> memoryUsed{0};
    std::mutex mutex;
    std::condition_variable changed;

    const auto notify = [&] {
        std::lock_guard lock(mutex);
        changed.notify_all();
    };
    const auto work = [&] {
        // Each worker claims the next unclaimed index through the shared atomic counter, so every
        // file goes to one worker only. A stop ends the loop at the next claim.
        for (std::size_t index = next++; index < paths.size() && !stop; index = next++) {
            Slot &slot = outcomes[index];
            // This file gets the budget left after the compressed data held so far, and never less
            // than zero: a budget of 100 with 120 used passes 0.
            const WorkSpace workSpace{m_workFile, std::max<qint64>(0, m_memoryBudget - memoryUsed)};
            try {
                auto item = std::make_unique<CompressedItem>(
                    compressItem(paths[index], m_level, workSpace, [&](int percent) {
                        // The compressor's progress callback is where a stop is noticed. Throwing
                        // Stopped abandons the file partway through.
                        if (stop)
                            throw Stopped();
                        slot.percent = percent;
                        notify();
                    }));
                memoryUsed += item->data.size();
                slot.item = std::move(item);
            } catch (const ItemFailure &failure) {
                slot.failure = failure;
            } catch (const Stopped &) {
                return;
            }
            slot.done = true;
            notify();
        }
    };

    // hardware_concurrency may return 0, so the count is clamped to between 1 and 2.
    const unsigned cores = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
    std::vector<std::jthread> workers;
    // However the reports end, the workers stop and are joined before the
    // outcomes they write to go away.
    struct StopWorkers
    {
        std::atomic<bool> &stop;
        std::vector<std::jthread> &workers;
        ~StopWorkers()
        {
            stop = true;
            workers.clear();
        }
    } stopWorkers{stop, workers};
    for (unsigned i = 0; i < std::min<std::size_t>(cores, paths.size()); ++i)
        workers.emplace_back(work);

    auto lastWaiting = std::chrono::steady_clock::now();
    for (std::size_t index = 0; index < paths.size(); ++index) {
        Slot &slot = outcomes[index];
        int reported = 0;
        progress(index, 0);
        for (;;) {
            // done is read before percent. When finished is true, the final percent has therefore
            // already been stored, and it is reported before done.
            const bool finished = slot.done;
            const int percent = slot.percent;
            if (percent > reported) {
                reported = percent;
                progress(index, percent);
            }
            if (finished)
                break;
            if (waiting && std::chrono::steady_clock::now() - lastWaiting >= kProgressHeartbeat) {
                waiting();
                lastWaiting = std::chrono::steady_clock::now();
            }
            std::unique_lock lock(mutex);
            // The timed wait limits each sleep to half a heartbeat even without a notification, so
            // waiting() is still called on time.
            changed.wait_for(lock, kProgressHeartbeat / 2);
        }
        // Results go out strictly in list order: a file that finishes early waits in its slot
        // until every earlier one has been reported.
        done(index, std::move(slot.item), slot.failure);
    }
}

} // namespace Backup
