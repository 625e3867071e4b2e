// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <dirent.h>
#include <optional>
#include <sys/stat.h>

#include <QByteArray>

#include "platform/Descriptor.h"

namespace Platform {

// Names are reached relative to an open folder: the system does not walk the
// whole path again for each of them, and a link put in the way of a path
// after it was checked cannot lead elsewhere. Each returns false (or nothing
// open) with errno set on failure.

// An open folder, for making, opening and naming what it holds.
class Folder final
{
public:
    Folder() = default;

    // The folder at a path, links on the way followed.
    static Folder open(const QByteArray &path);
    // A folder inside this one by its name, never through a symbolic link.
    Folder subfolder(const QByteArray &name) const;
    // Another handle on the same folder.
    Folder duplicate() const;

    bool isOpen() const { return m_fd.isOpen(); }
    int get() const { return m_fd.get(); }

    bool makeSubfolder(const QByteArray &name, unsigned mode) const;
    // The status of a name without following a link.
    std::optional<struct stat> statusOf(const QByteArray &name) const;
    Descriptor openFile(const QByteArray &name, int flags, unsigned mode = 0) const;
    // A file with no name yet, where the file system has such files
    // (EOPNOTSUPP, EISDIR or EINVAL where it has none).
    Descriptor openUnnamedFile(int flags, unsigned mode) const;
    // Gives an open file (unnamed, or named elsewhere) a name in this folder; EEXIST when taken.
    bool link(int file, const QByteArray &name) const;
    // Renames in this folder, over a file of that name.
    bool rename(const QByteArray &from, const QByteArray &to) const;
    // Renames in this folder, failing with EEXIST when the name is taken.
    bool renameWithoutReplacing(const QByteArray &from, const QByteArray &to) const;
    bool remove(const QByteArray &name) const;

private:
    explicit Folder(Descriptor fd)
        : m_fd(std::move(fd))
    {
    }

    Descriptor m_fd;
};

// Every entry of a folder but "." and "..", hidden and special ones
// included, in the order the file system gives them, by their bytes.
class FolderListing final
{
public:
    explicit FolderListing(const QByteArray &folder);
    ~FolderListing();
    FolderListing(const FolderListing &) = delete;
    FolderListing &operator=(const FolderListing &) = delete;

    // 0 when the folder could be opened, else why not.
    int error() const { return m_error; }
    // The next entry and its type as the listing gives it (DT_DIR, DT_LNK,
    // DT_UNKNOWN when the file system does not say…), or false at the end.
    bool next(QByteArray &name, unsigned char &type);
    // Back to the first entry, for one more pass over the same folder.
    void rewind();
    // The status of an entry (a link's own with followLinks false).
    bool statusOf(const QByteArray &name, struct stat &info, bool followLinks = true) const;

private:
    DIR *m_dir;
    int m_error;
};

} // namespace Platform
