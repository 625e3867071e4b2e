// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <sys/stat.h>

#include <QString>

namespace Platform {

// An open file descriptor, closed when it goes. Closing keeps errno, so the
// reason of the failure before it still stands.
class Descriptor final
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor() { close(); }
    Descriptor(Descriptor &&other) noexcept
        : m_fd(other.release())
    {
    }
    Descriptor &operator=(Descriptor &&other) noexcept;
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    // Never inherited by programs started later; not open, with errno set,
    // on failure.
    static Descriptor open(const QString &path, int flags, unsigned mode = 0);
    // The name as the file system holds it.
    static Descriptor open(const QByteArray &path, int flags, unsigned mode = 0);

    bool isOpen() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    // Hands the descriptor to another owner.
    int release();
    void close();

private:
    int m_fd = -1;
};

// Each returns false (or nothing) with errno set on failure, and goes on
// after a signal.

// All of the bytes; `written` says how many went before a failure.
bool writeAll(int fd, const char *data, qint64 size, qint64 &written);
bool writeAll(int fd, const char *data, qint64 size);
// Up to `size` bytes from `offset`: fewer only at the end of the file.
bool readAt(int fd, quint64 offset, char *data, qint64 size, qint64 &read);
// The file's bytes and size on the disk.
bool flush(int fd);
// Asks the disk to start on what was written, without waiting for it.
void startWriteback(int fd);
bool truncate(int fd, qint64 length);
bool seekTo(int fd, qint64 offset);
// Moves the offset on: what is not written after it stays a hole.
bool skipAhead(int fd, qint64 bytes);
// The file's size, from its end.
std::optional<qint64> sizeOf(int fd);
// The mode and the modification (and access) time of a file or folder.
bool setMode(int fd, unsigned mode);
bool setModified(int fd, qint64 secondsSinceEpoch);
std::optional<struct stat> statusOf(int fd);

// The same for files by their names.

// A link's own status with followLinks false.
std::optional<struct stat> statusOfName(const QByteArray &path, bool followLinks = true);
// Removes the name; true as well when there was none.
bool removeName(const QByteArray &path);

// The number of the user the program runs as, who owns the files it makes.
unsigned userNumber();

} // namespace Platform
