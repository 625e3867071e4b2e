// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>

namespace Platform {

Descriptor &Descriptor::operator=(Descriptor &&other) noexcept
{
    // Without this check a move into itself would close the descriptor and keep -1.
    if (this != &other) {
        close();
        m_fd = other.release();
    }
    return *this;
}

Descriptor Descriptor::open(const QString &path, int flags, unsigned mode)
{
    return open(QFile::encodeName(path), flags, mode);
}

Descriptor Descriptor::open(const QByteArray &path, int flags, unsigned mode)
{
    int fd = -1;
    // O_CLOEXEC is always added; an open cut short by a signal is tried again.
    do
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode_t(mode));
    while (fd < 0 && errno == EINTR);
    return Descriptor(fd);
}

int Descriptor::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void Descriptor::close()
{
    if (m_fd < 0)
        return;
    // Kept because ::close can overwrite errno, which the caller may still be reading.
    const int error = errno;
    // Linux frees the descriptor even when close() fails: never again.
    ::close(m_fd);
    m_fd = -1;
    errno = error;
}

bool writeAll(int fd, const char *data, qint64 size, qint64 &written)
{
    written = 0;
    while (written < size) {
        // A short write goes on from where it stopped: of 10 bytes, 6 then 4, written ending at
        // 10.
        const ssize_t count = ::write(fd, data + written, size_t(size - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        written += count;
    }
    return true;
}

bool writeAll(int fd, const char *data, qint64 size)
{
    qint64 written = 0;
    return writeAll(fd, data, size, written);
}

bool readAt(int fd, quint64 offset, char *data, qint64 size, qint64 &read)
{
    read = 0;
    while (read < size) {
        // pread leaves the file offset where it was; each pass reads at offset plus what has come
        // so far.
        const ssize_t count = ::pread(fd, data + read, size_t(size - read), off_t(offset + quint64(read)));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        // End of file: true with fewer bytes, e.g. 10 of 20 asked at offset 90 of a 100-byte file.
        if (count == 0)
            break;
        read += count;
    }
    return true;
}

bool flush(int fd)
{
    int result = 0;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// Length 0 means up to the end of the file; the result is not checked.
void startWriteback(int fd)
{
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool truncate(int fd, qint64 length)
{
    int result = 0;
    do
        result = ::ftruncate(fd, off_t(length));
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool seekTo(int fd, qint64 offset)
{
    return ::lseek(fd, off_t(offset), SEEK_SET) >= 0;
}

bool skipAhead(int fd, qint64 bytes)
{
    return ::lseek(fd, off_t(bytes), SEEK_CUR) >= 0;
}

std::optional<qint64> sizeOf(int fd)
{
    // Leaves the offset at the end of the file, so a caller that reads or writes after this must
    // seek first.
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (end < 0)
        return std::nullopt;
    return qint64(end);
}

bool setMode(int fd, unsigned mode)
{
    return ::fchmod(fd, mode_t(mode)) == 0;
}

bool setModified(int fd, qint64 secondsSinceEpoch)
{
    // Access and modification times are both set to the whole second given.
    const struct timespec times[2] = {{time_t(secondsSinceEpoch), 0}, {time_t(secondsSinceEpoch), 0}};
    return ::futimens(fd, times) == 0;
}

std::optional<struct stat> statusOf(int fd)
{
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return info;
}

std::optional<struct stat> statusOfName(const QByteArray &path, bool followLinks)
{
    struct stat info = {};
    if ((followLinks ? ::stat(path.constData(), &info) : ::lstat(path.constData(), &info)) != 0)
        return std::nullopt;
    return info;
}

bool removeName(const QByteArray &path)
{
    // A name already gone counts as removed.
    return ::unlink(path.constData()) == 0 || errno == ENOENT;
}

unsigned userNumber()
{
    // The real user id, not the effective one.
    return ::getuid();
}

} // namespace Platform
