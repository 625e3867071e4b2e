// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/SafeFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "platform/Descriptor.h"

namespace Restore {

namespace {

constexpr qint64 kBlock = 4096;

int openFolderAt(int parent, const char *name)
{
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

QByteArray randomWorkName()
{
    return ".kv-restore-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

bool allZero(const char *data, qint64 size)
{
    static const char zeros[kBlock] = {};
    return std::memcmp(data, zeros, std::size_t(size)) == 0;
}

} // namespace

SafeFolder::~SafeFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

SafeFolder::SafeFolder(SafeFolder &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

SafeFolder &SafeFolder::operator=(SafeFolder &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

std::optional<SafeFolder> SafeFolder::destination(const QByteArray &path, int &error)
{
    QDir().mkpath(QFile::decodeName(path));
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    return SafeFolder(fd);
}

std::optional<SafeFolder> SafeFolder::descend(const QList<QByteArray> &parts, int &error) const
{
    SafeFolder current(::dup(m_fd));
    for (const QByteArray &part : parts) {
        int next = openFolderAt(current.fd(), part.constData());
        if (next < 0 && errno == ENOENT) {
            if (::mkdirat(current.fd(), part.constData(), 0777) != 0 && errno != EEXIST) {
                error = errno;
                return std::nullopt;
            }
            next = openFolderAt(current.fd(), part.constData());
        }
        if (next < 0) {
            error = errno;
            return std::nullopt;
        }
        current = SafeFolder(next);
    }
    return current;
}

WorkFile::WorkFile(const SafeFolder &folder)
    : m_folder(folder.fd())
{
}

WorkFile::~WorkFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_placed && !m_workName.isEmpty())
        ::unlinkat(m_folder, m_workName.constData(), 0);
}

bool WorkFile::open()
{
    // Unnamed, so that a kill leaves nothing behind; FAT sticks need a name.
    m_fd = ::openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (m_fd >= 0)
        return true;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return false;
    for (int attempt = 0; attempt < 10 && m_fd < 0; ++attempt) {
        m_workName = randomWorkName();
        m_fd = ::openat(m_folder, m_workName.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (m_fd < 0 && errno != EEXIST) {
            m_workName.clear();
            return false;
        }
    }
    return m_fd >= 0;
}

bool WorkFile::write(const char *data, qint64 size)
{
    const auto writeAll = [this](const char *bytes, qint64 count) {
        return Platform::writeAll(m_fd, bytes, count);
    };
    // Whole blocks of zeros at block boundaries are skipped; the rest is written in runs.
    qint64 run = 0; // start of the bytes not yet written
    qint64 at = 0;
    while (at < size) {
        const qint64 block = qMin(kBlock - (m_size + at) % kBlock, size - at);
        if (block == kBlock && allZero(data + at, block)) {
            if (!writeAll(data + run, at - run) || ::lseek(m_fd, block, SEEK_CUR) < 0)
                return false;
            run = at + block;
        }
        at += block;
    }
    if (!writeAll(data + run, size - run))
        return false;
    m_size += size;
    return true;
}

bool WorkFile::place(const QByteArray &name, unsigned mode, qint64 modified, bool replace)
{
    const struct timespec times[2] = {{time_t(modified), 0}, {time_t(modified), 0}};
    if (::ftruncate(m_fd, off_t(m_size)) != 0 || ::fchmod(m_fd, mode) != 0 || ::futimens(m_fd, times) != 0)
        return false;
    if (m_workName.isEmpty()) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        if (!replace) {
            if (::linkat(AT_FDCWD, self.constData(), m_folder, name.constData(), AT_SYMLINK_FOLLOW) != 0)
                return false;
            m_placed = true;
            return true;
        }
        // A name of its own first, then over the old file in one step.
        for (int attempt = 0; attempt < 10 && m_workName.isEmpty(); ++attempt) {
            const QByteArray work = randomWorkName();
            if (::linkat(AT_FDCWD, self.constData(), m_folder, work.constData(), AT_SYMLINK_FOLLOW) == 0)
                m_workName = work;
            else if (errno != EEXIST)
                return false;
        }
        if (m_workName.isEmpty())
            return false;
    }
    if (replace) {
        if (::renameat(m_folder, m_workName.constData(), m_folder, name.constData()) != 0)
            return false;
    } else if (::renameat2(m_folder, m_workName.constData(), m_folder, name.constData(), RENAME_NOREPLACE) !=
               0) {
        if (errno != EINVAL)
            return false;
        // A file system without the flag.
        struct stat existing = {};
        if (::fstatat(m_folder, name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return false;
        }
        if (::renameat(m_folder, m_workName.constData(), m_folder, name.constData()) != 0)
            return false;
    }
    m_placed = true;
    return true;
}

} // namespace Restore
