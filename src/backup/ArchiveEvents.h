// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>

#include <QString>

namespace Backup {

// Deflate levels; each is recorded in bits 1 and 2 of an entry's general
// purpose flag.
enum class DeflationOption
{
    Normal,
    Fast,
    SuperFast
};

enum class ProcessType
{
    Add,
    Delete
};

// Classes of per-item failures, numbered as the window's messages expect.
enum class ErrorClass
{
    Archive = 0,    // the writer's own refusal, such as an entry of that name already in the archive
    InOutError = 1, // a read or write error
    FilerError = 2, // a stream error
    FileCreateError = 3,
    FileOpenError = 4,
    CabError = 5, // never produced for ZIP
    Other = 6,
};

// Code of a refusal because the archive already holds an entry of that name.
constexpr int kDuplicateEntryCode = 7;

// While a long step runs (a large file compressed or copied, the archive file
// flushed), a progress event is raised again at least this often, so that its
// handler can let pending events run.
constexpr std::chrono::milliseconds kProgressHeartbeat{25};

// What the archive writer reports while it works, always on the caller's
// thread and in order. A handler may throw: the operation under way stops and
// the error reaches the caller.
struct ArchiveEvents
{
    // Before an item is added (while the file is added) or removed.
    std::function<void(const QString &storedName, ProcessType type)> confirmProcessItem;
    std::function<void(const QString &storedName, ProcessType type, ErrorClass errorClass, int code)>
        processItemFailure;
    // While an item is compressed, when the archive is written.
    std::function<void(const QString &storedName, int percent)> archiveItemProgress;
    // While the archive is written, items compressed included.
    std::function<void(int percent)> archiveProgress;
    // While the archive file itself is written; 100 once it is in place.
    std::function<void(int percent)> archiveSaveProgress;
};

} // namespace Backup
