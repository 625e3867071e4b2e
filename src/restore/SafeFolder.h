// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QByteArray>
#include <QList>

namespace Restore {

// An open folder, reached from the destination one part at a time without
// following symbolic links, and created on the way when missing.
class SafeFolder final
{
public:
    SafeFolder() = default;
    explicit SafeFolder(int fd)
        : m_fd(fd)
    {
    }
    ~SafeFolder();
    SafeFolder(SafeFolder &&other) noexcept;
    SafeFolder &operator=(SafeFolder &&other) noexcept;
    SafeFolder(const SafeFolder &) = delete;
    SafeFolder &operator=(const SafeFolder &) = delete;

    // The destination itself, created with its parents when missing.
    static std::optional<SafeFolder> destination(const QByteArray &path, int &error);
    // The folder at these parts below this one; missing ones created with the usual rights.
    std::optional<SafeFolder> descend(const QList<QByteArray> &parts, int &error) const;

    int fd() const { return m_fd; }

private:
    int m_fd = -1;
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
    int m_folder;
    int m_fd = -1;
    QByteArray m_workName; // when the file system needs one
    qint64 m_size = 0;
    bool m_placed = false;
};

} // namespace Restore
