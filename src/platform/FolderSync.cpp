// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FolderSync.h"

#include <fcntl.h>

#include <QFileInfo>

#include "platform/Descriptor.h"

namespace Platform {

namespace {

// A function-local static, so the observer exists on first use whatever the order in which statics
// are set up; it starts empty, and an empty one is never called.
std::function<void(const QString &folder)> &observer()
{
    static std::function<void(const QString &folder)> seen;
    return seen;
}

} // namespace

bool syncFolderOf(const QString &path)
{
    // The folder is the path's absolute parent: for a relative "notes/a.txt" it is "notes"
    // resolved against the current directory.
    const QString folder = QFileInfo(path).absolutePath();
    const Descriptor opened = Descriptor::open(folder, O_RDONLY | O_DIRECTORY);
    if (!opened.isOpen())
        return false;
    const bool synced = flush(opened.get());
    // The observer hears only of folders whose flush succeeded.
    if (synced && observer())
        observer()(folder);
    return synced;
}

void setFolderSyncObserver(std::function<void(const QString &folder)> seen)
{
    observer() = std::move(seen);
}

} // namespace Platform
