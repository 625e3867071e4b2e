// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QByteArray>
#include <QList>

#include "platform/Folder.h"

namespace Restore {

// An open folder, reached from the destination one part at a time without
// following symbolic links, and created on the way when missing.
class SafeFolder final
{
public:
    explicit SafeFolder(Platform::Folder folder)
        : m_folder(std::move(folder))
    {
    }

    // The destination itself, created with its parents when missing.
    static std::optional<SafeFolder> destination(const QByteArray &path, int &error);
    // The folder at these parts below this one; missing ones created with the usual rights.
    std::optional<SafeFolder> descend(const QList<QByteArray> &parts, int &error) const;

    const Platform::Folder &folder() const { return m_folder; }

private:
    Platform::Folder m_folder;
};

// A file being written in a folder: unnamed until it is put in place.
class WorkFile final
{
public:
    explicit WorkFile(const SafeFolder &folder);
    ~WorkFile(); // drops the data unless placed
    WorkFile(const WorkFile &) = delete;
    WorkFile &operator=(const WorkFile &) = delete;

    bool open(); // false with errno
    // Appends; runs of zeros become holes.
    bool write(const char *data, qint64 size);
    // Sets the size (for a final hole), the mode and the time, then gives it
    // the name: replacing a file of that name, or failing with EEXIST.
    bool place(const QByteArray &name, unsigned mode, qint64 modified, bool replace);

private:
    const Platform::Folder &m_folder;
    Platform::Descriptor m_file;
    QByteArray m_workName; // when the file system needs one
    qint64 m_size = 0;
    bool m_placed = false;
};

} // namespace Restore
