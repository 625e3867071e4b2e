// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/AppendJournal.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "platform/FolderSync.h"

namespace Backup {

namespace {

constexpr char kMagic[4] = {'K', 'V', 'J', '1'};
constexpr qsizetype kJournalSize = 16; // magic, length, CRC-32 of both
const QString kSuffix = QStringLiteral(".kvjournal");

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool writeAll(int fd, const char *data, qsizetype size)
{
    for (qsizetype done = 0; done < size;) {
        const ssize_t count = ::write(fd, data + done, size_t(size - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        done += count;
    }
    return true;
}

quint32 crcOf(const char *data, qsizetype size)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef *>(data), uInt(size)));
}

// The recorded length; none when the journal is incomplete, which means the
// append had not begun.
std::optional<quint64> readJournal(const QString &journal)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(kJournalSize + 1);
    if (bytes.size() != kJournalSize || !bytes.startsWith(QByteArray(kMagic, 4)) ||
        qFromLittleEndian<quint32>(bytes.constData() + 12) != crcOf(bytes.constData(), 12))
        return std::nullopt;
    return qFromLittleEndian<quint64>(bytes.constData() + 4);
}

bool removeJournal(const QString &journal)
{
    if (::unlink(encoded(journal).constData()) != 0 && errno != ENOENT)
        return false;
    return Platform::SyncFolderOf(journal);
}

} // namespace

QString AppendJournal::PathFor(const QString &archive)
{
    const QFileInfo info(archive);
    return info.path() + QStringLiteral("/.") + info.fileName() + kSuffix;
}

bool AppendJournal::Begin(const QString &archive, quint64 length)
{
    const QString journal = PathFor(archive);
    char bytes[kJournalSize];
    std::copy(kMagic, kMagic + 4, bytes);
    qToLittleEndian(length, bytes + 4);
    qToLittleEndian(crcOf(bytes, 12), bytes + 12);
    const int fd = ::open(encoded(journal).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes, kJournalSize) && ::fsync(fd) == 0;
    int error = errno;
    ::close(fd);
    if (written && Platform::SyncFolderOf(journal))
        return true;
    error = errno ? errno : error;
    ::unlink(encoded(journal).constData());
    errno = error;
    return false;
}

bool AppendJournal::Finish(const QString &archive, int fd)
{
    return ::fsync(fd) == 0 && removeJournal(PathFor(archive));
}

AppendJournal::Recovery AppendJournal::Recover(const QString &archive)
{
    const QString journal = PathFor(archive);
    if (!QFileInfo::exists(journal))
        return Recovery::NothingToDo;
    const std::optional<quint64> length = readJournal(journal);
    if (length) {
        // An archive shorter than recorded was not left by an append: it is
        // left as it is.
        const int fd = ::open(encoded(archive).constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 && errno != ENOENT)
            return Recovery::Failed;
        if (fd >= 0) {
            struct stat info = {};
            bool cut = ::fstat(fd, &info) == 0;
            if (cut && quint64(info.st_size) > *length)
                cut = ::ftruncate(fd, off_t(*length)) == 0 && ::fsync(fd) == 0;
            const int error = errno;
            ::close(fd);
            errno = error;
            if (!cut)
                return Recovery::Failed;
        }
    }
    return removeJournal(journal) ? Recovery::Restored : Recovery::Failed;
}

} // namespace Backup
