// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Folder.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace {

// Read-only and must be a folder; opening anything else fails.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

Descriptor openAt(int folder, const char *name, int flags, unsigned mode = 0)
{
    // Retried when a signal cuts it short, and never inherited by later programs.
    int fd = -1;
    do
        fd = ::openat(folder, name, flags | O_CLOEXEC, mode_t(mode));
    while (fd < 0 && errno == EINTR);
    return Descriptor(fd);
}

} // namespace

Folder Folder::open(const QByteArray &path)
{
    return Folder(Descriptor::open(path, kFolderFlags));
}

Folder Folder::subfolder(const QByteArray &name) const
{
    // O_NOFOLLOW makes a link standing in for the subfolder fail rather than be followed.
    return Folder(openAt(get(), name.constData(), kFolderFlags | O_NOFOLLOW));
}

Folder Folder::duplicate() const
{
    // A failed duplication gives -1, so the result is simply not open.
    return Folder(Descriptor(::fcntl(get(), F_DUPFD_CLOEXEC, 0)));
}

bool Folder::makeSubfolder(const QByteArray &name, unsigned mode) const
{
    return ::mkdirat(get(), name.constData(), mode_t(mode)) == 0;
}

std::optional<struct stat> Folder::statusOf(const QByteArray &name) const
{
    struct stat info = {};
    // A link is reported as itself, not as its target.
    if (::fstatat(get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return info;
}

Descriptor Folder::openFile(const QByteArray &name, int flags, unsigned mode) const
{
    return openAt(get(), name.constData(), flags, mode);
}

Descriptor Folder::openUnnamedFile(int flags, unsigned mode) const
{
    // O_TMPFILE makes a file with no name in this folder; flags must give write access, and link()
    // can name it later.
    return openAt(get(), ".", flags | O_TMPFILE, mode);
}

bool Folder::link(int file, const QByteArray &name) const
{
    // Through the process's own view of the descriptor: linking an unnamed
    // file with AT_EMPTY_PATH would need a privilege.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file);
    // AT_SYMLINK_FOLLOW resolves the /proc entry to the open file itself rather than linking the
    // entry.
    return ::linkat(AT_FDCWD, self.constData(), get(), name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

bool Folder::rename(const QByteArray &from, const QByteArray &to) const
{
    return ::renameat(get(), from.constData(), get(), to.constData()) == 0;
}

bool Folder::renameWithoutReplacing(const QByteArray &from, const QByteArray &to) const
{
    if (::renameat2(get(), from.constData(), get(), to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only EINVAL, a file system without the flag, leads to the fallback; other failures keep
    // their errno.
    if (errno != EINVAL)
        return false;
    // A file system without the flag: checked first, then renamed.
    if (statusOf(to)) {
        errno = EEXIST;
        return false;
    }
    return rename(from, to);
}

bool Folder::remove(const QByteArray &name) const
{
    return ::unlinkat(get(), name.constData(), 0) == 0;
}

// m_error keeps the errno of a failed opendir before later calls change it.
FolderListing::FolderListing(const QByteArray &folder)
    : m_dir(::opendir(folder.constData()))
    , m_error(m_dir ? 0 : errno)
{
}

FolderListing::~FolderListing()
{
    if (m_dir)
        ::closedir(m_dir);
}

bool FolderListing::next(QByteArray &name, unsigned char &type)
{
    if (!m_dir)
        return false;
    while (const dirent *entry = ::readdir(m_dir)) {
        const QByteArrayView entryName(entry->d_name);
        // The folder's own entries are skipped, so only its contents come back.
        if (entryName == "." || entryName == "..")
            continue;
        name = entryName.toByteArray();
        // May be DT_UNKNOWN on file systems that do not report types; statusOf() then tells.
        type = entry->d_type;
        return true;
    }
    return false;
}

void FolderListing::rewind()
{
    if (m_dir)
        ::rewinddir(m_dir);
}

bool FolderListing::statusOf(const QByteArray &name, struct stat &info, bool followLinks) const
{
    // The name is taken relative to the listed folder.
    return ::fstatat(::dirfd(m_dir), name.constData(), &info, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace Platform
