// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/AppendJournal.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <zlib.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "platform/Descriptor.h"
#include "platform/FolderSync.h"

namespace Backup {

namespace {

constexpr char kMagic[4] = {'K', 'V', 'J', '1'};
// Four bytes of magic, the 8-byte length at offset 4 and a 4-byte CRC-32 at offset 12 make 16; the
// CRC covers bytes 0 to 11.
constexpr qsizetype kJournalSize = 16; // magic, length, CRC-32 of both
const QString kSuffix = QStringLiteral(".kvjournal");

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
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
    // One byte more than a journal is asked for, so that a longer file fails the size check just
    // as a short, torn one does; a wrong CRC catches a write that left the right size but wrong
    // bytes.
    const QByteArray bytes = file.read(kJournalSize + 1);
    if (bytes.size() != kJournalSize || !bytes.startsWith(QByteArray(kMagic, 4)) ||
        qFromLittleEndian<quint32>(bytes.constData() + 12) != crcOf(bytes.constData(), 12))
        return std::nullopt;
    return qFromLittleEndian<quint64>(bytes.constData() + 4);
}

bool removeJournal(const QString &journal)
{
    if (!Platform::removeName(encoded(journal)))
        return false;
    // The removal counts only once the folder is synced as well; otherwise the journal could come
    // back after a crash.
    return Platform::syncFolderOf(journal);
}

} // namespace

QString AppendJournal::pathFor(const QString &archive)
{
    const QFileInfo info(archive);
    // For example "/media/stick/backup.zip" gives "/media/stick/.backup.zip.kvjournal".
    return info.path() + QStringLiteral("/.") + info.fileName() + kSuffix;
}

bool AppendJournal::begin(const QString &archive, quint64 length)
{
    const QString journal = pathFor(archive);
    char bytes[kJournalSize];
    std::copy(kMagic, kMagic + 4, bytes);
    qToLittleEndian(length, bytes + 4);
    qToLittleEndian(crcOf(bytes, 12), bytes + 12);
    // O_TRUNC replaces whatever an earlier, unremoved journal held.
    Platform::Descriptor written = Platform::Descriptor::open(journal, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!written.isOpen())
        return false;
    const bool flushed =
        Platform::writeAll(written.get(), bytes, kJournalSize) && Platform::flush(written.get());
    // Saved before close(), which may change errno.
    int error = errno;
    written.close();
    if (flushed && Platform::syncFolderOf(journal))
        return true;
    // A nonzero errno left after close and the folder sync wins; otherwise the error saved from
    // writing is reported.
    error = errno ? errno : error;
    Platform::removeName(encoded(journal));
    // Restored because the removal just before may have changed errno.
    errno = error;
    return false;
}

bool AppendJournal::finish(const QString &archive, int fd)
{
    // The archive is flushed before the journal goes; in the other order, a crash could leave an
    // unflushed tail with no journal to cut it off.
    return Platform::flush(fd) && removeJournal(pathFor(archive));
}

AppendJournal::Recovery AppendJournal::recover(const QString &archive)
{
    const QString journal = pathFor(archive);
    if (!QFileInfo::exists(journal))
        return Recovery::NothingToDo;
    const std::optional<quint64> length = readJournal(journal);
    // With no valid length, begin() never finished, so nothing was appended and only the journal
    // is removed.
    if (length) {
        // An archive shorter than recorded was not left by an append: it is
        // left as it is.
        const Platform::Descriptor cut = Platform::Descriptor::open(archive, O_WRONLY);
        // A missing archive is not a failure: there is nothing to cut.
        if (!cut.isOpen() && errno != ENOENT)
            return Recovery::Failed;
        if (cut.isOpen()) {
            const std::optional<struct stat> info = Platform::statusOf(cut.get());
            // Only a longer archive is cut. With 1000 recorded, a 1500-byte archive goes back to
            // 1000 bytes and is flushed; a 900-byte one is left alone.
            if (!info || (quint64(info->st_size) > *length &&
                          !(Platform::truncate(cut.get(), qint64(*length)) && Platform::flush(cut.get()))))
                return Recovery::Failed;
        }
    }
    // The journal is removed only after the cut is on the disk, so a failure keeps it for the next
    // try.
    return removeJournal(journal) ? Recovery::Restored : Recovery::Failed;
}

} // namespace Backup
