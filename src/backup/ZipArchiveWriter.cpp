// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ZipArchiveWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>

#include "backup/ArchiveFileSource.h"
#include "backup/ArchiveRoom.h"
#include "backup/DosDateTime.h"
#include "backup/ParallelCompressor.h"
#include "backup/StreamedArchive.h"
#include "backup/UnixEntryFields.h"
#include "core/Failure.h"
#include "core/SystemError.h"
#include "platform/Descriptor.h"
#include "platform/FileSpace.h"

namespace Backup {

namespace {

// Bits 1 and 2 of the general purpose flag of a deflated entry: 00 normal,
// 10 fast, 11 super fast.
constexpr zip_uint16_t kLevelMask = 0x0006;

// Compressed data waits in memory up to this much in all, then in the work file,
// so memory does not grow with the size of the backup.
constexpr qint64 kMemoryBudget = 16 * 1024 * 1024;

// Files compressed in one run of the compressor: the paths of a batch are
// the only ones held whole in memory.
constexpr std::size_t kBatch = 4096;

// Local header, directory record and name of an entry, about.
constexpr quint64 kEntryOverhead = 200;

QString mebibytesText(qint64 bytes)
{
    return QLocale(QLocale::French).toString(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" Mio");
}

zip_uint16_t levelBits(DeflationOption level)
{
    switch (level) {
    case DeflationOption::Fast:
        return 0x0004;
    case DeflationOption::SuperFast:
        return 0x0006;
    case DeflationOption::Normal:
        break;
    }
    return 0;
}

QString errorText(zip_error_t *error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// What the user reads of a libzip error: the system error in the program's
// language, or the archive's own fault.
QString userText(zip_error_t *error)
{
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        return Core::systemErrorText(zip_error_code_system(error));
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("ce n'est pas une archive ZIP");
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
        return QStringLiteral("archive ZIP endommagée");
    case ZIP_ER_MEMORY:
        return Core::systemErrorText(ENOMEM);
    default:
        break;
    }
    return QStringLiteral("erreur de l'archive n° %1").arg(zip_error_code_zip(error));
}

// The name shown in rows and labels; the archive keeps the bytes.
QString shown(const QByteArray &storedName)
{
    return QFile::decodeName(storedName);
}

std::optional<std::pair<quint64, quint64>> identityOf(const QByteArray &path)
{
    const std::optional<struct stat> info = Platform::statusOfName(path);
    if (!info)
        return std::nullopt;
    return std::pair<quint64, quint64>(info->st_dev, info->st_ino);
}

Core::Failure stoppedFailure()
{
    return Core::Failure(QStringLiteral("Sauvegarde arrêtée"), Core::Failure::Kind::Stopped);
}

// The DOS date, the mode ("made by Unix") and the time to the second of an entry libzip writes.
bool setDateAndUnixFields(zip_t *archive, zip_uint64_t entry, quint32 mode, qint64 modified)
{
    const quint32 packed = dosDateTime(modified);
    bool ok = zip_file_set_dostime(archive, entry, dosTimePart(packed), dosDatePart(packed), 0) == 0;
    ok = ok &&
         zip_file_set_external_attributes(archive, entry, 0, kMadeByUnix, unixExternalAttributes(mode)) == 0;
    if (const QByteArray timestamp = extendedTimestampField(modified); !timestamp.isEmpty())
        ok = ok &&
             zip_file_extra_field_set(archive, entry, kExtendedTimestampId, ZIP_EXTRA_FIELD_NEW,
                                      reinterpret_cast<const zip_uint8_t *>(timestamp.constData()) + 4,
                                      zip_uint16_t(timestamp.size() - 4), ZIP_FL_LOCAL | ZIP_FL_CENTRAL) == 0;
    return ok;
}

zip_uint16_t encryptionMethod(Encryption encryption)
{
    return encryption == Encryption::Aes256 ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE;
}

// Hands libzip the data of one item as it was compressed ahead, so that
// libzip copies it without compressing again. The data goes once libzip has
// read it, so memory and work-file space are given back during the write.
class ItemSource final
{
public:
    explicit ItemSource(std::unique_ptr<CompressedItem> item)
        : m_item(std::move(item))
    {
        zip_error_init(&m_error);
    }
    ~ItemSource() { zip_error_fini(&m_error); }
    ItemSource(const ItemSource &) = delete;
    ItemSource &operator=(const ItemSource &) = delete;

    static zip_int64_t dispatch(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto *self = static_cast<ItemSource *>(state);
        if (command == ZIP_SOURCE_FREE) {
            delete self;
            return 0;
        }
        return self->handle(data, length, command);
    }

private:
    zip_int64_t fail(int zipError)
    {
        zip_error_set(&m_error, zipError, 0);
        return -1;
    }

    zip_int64_t handle(void *data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                  ZIP_SOURCE_GET_FILE_ATTRIBUTES, ZIP_SOURCE_SUPPORTS, -1);
        case ZIP_SOURCE_OPEN:
            m_device = m_dataRead ? nullptr : m_item->openData();
            return m_device ? 0 : fail(ZIP_ER_OPEN);
        case ZIP_SOURCE_READ: {
            const qint64 count = m_device->read(static_cast<char *>(data), qint64(length));
            if (count == 0)
                m_dataRead = true;
            return count < 0 ? fail(ZIP_ER_READ) : count;
        }
        case ZIP_SOURCE_CLOSE:
            m_device.reset();
            if (m_dataRead)
                m_item->dropData();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto *st = static_cast<zip_stat_t *>(data);
            zip_stat_init(st);
            st->size = zip_uint64_t(m_item->size);
            st->comp_size = zip_uint64_t(m_item->compressedSize);
            st->comp_method = m_item->deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
            st->crc = m_item->crc;
            st->mtime = time_t(m_item->modified);
            st->encryption_method = ZIP_EM_NONE;
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                        ZIP_STAT_MTIME | ZIP_STAT_ENCRYPTION_METHOD;
            return sizeof(*st);
        }
        case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
            if (length < sizeof(zip_file_attributes_t))
                return fail(ZIP_ER_INVAL);
            auto *attributes = static_cast<zip_file_attributes_t *>(data);
            if (m_item->deflated) {
                attributes->valid |= ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
                attributes->general_purpose_bit_flags = levelBits(m_item->level);
                attributes->general_purpose_bit_mask = kLevelMask;
            }
            return 0;
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&m_error, data, length);
        default:
            return fail(ZIP_ER_OPNOTSUPP);
        }
    }

    std::unique_ptr<CompressedItem> m_item;
    std::unique_ptr<QIODevice> m_device;
    bool m_dataRead = false; // to its end, once: it can be let go
    zip_error_t m_error;
};

} // namespace

ZipArchiveWriter::ZipArchiveWriter() = default;

ZipArchiveWriter::~ZipArchiveWriter()
{
    release();
}

QByteArray ZipArchiveWriter::storedName(const QByteArray &path)
{
    return storedNameOf(path).toByteArray();
}

QByteArrayView ZipArchiveWriter::storedNameOf(QByteArrayView path)
{
    QByteArrayView name = path;
    if (name.startsWith("//")) {
        const qsizetype share = name.indexOf('/', 2);
        const qsizetype rest = share < 0 ? -1 : name.indexOf('/', share + 1);
        name = rest < 0 ? QByteArrayView() : name.sliced(rest);
    }
    if (name.startsWith('/'))
        name = name.sliced(1);
    return name;
}

qint64 ZipArchiveWriter::locate(const QByteArray &storedName) const
{
    const auto found = m_entries.constFind(storedName);
    return found == m_entries.cend() ? -1 : qint64(found.value());
}

void ZipArchiveWriter::indexEntries()
{
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    m_entries.reserve(count);
    for (zip_uint64_t index = 0; index < zip_uint64_t(qMax<zip_int64_t>(count, 0)); ++index) {
        if (const char *name = zip_get_name(m_zip, index, ZIP_FL_ENC_RAW))
            m_entries.insert(QByteArray(name), index);
    }
}

void ZipArchiveWriter::open(const QString &path, OpenMode mode)
{
    // Handlers let events run while an archive is written; a new archive
    // cannot start under it.
    if (m_closing || m_opening)
        throw Core::Failure(QStringLiteral("Une archive est en cours d'écriture : %1").arg(m_path));
    if (m_stopRequested)
        release();
    else
        close();
    m_stopRequested = false;
    m_volume = Platform::volumeOf(QFileInfo(path).absolutePath());
    m_opening = true;
    const auto opened = qScopeGuard([this] { m_opening = false; });
    if (mode == OpenMode::Existing && QFileInfo::exists(path))
        readIndex(path);
    m_path = path;
    m_open = true;
    m_openedExisting = m_index.has_value();
    m_archiveIdentity = identityOf(QFile::encodeName(path));
}

void ZipArchiveWriter::readIndex(const QString &path)
{
    const QFileInfo before(path);
    const Platform::Descriptor archive = Platform::Descriptor::open(path, O_RDONLY);
    if (!archive.isOpen()) {
        const int code = errno;
        throw Core::Failure(
            QStringLiteral("Impossible d'ouvrir l'archive %1 : %2").arg(path, Core::systemErrorText(code)),
            Core::Failure::Kind::Other, Core::systemErrorOriginal(code));
    }
    const int fd = archive.get();
    // The directory of a large archive takes a while to read: it is read
    // aside while the archive progress is raised, so that its handler lets
    // pending events run.
    ArchiveIndex index;
    std::future<int> reading = std::async(std::launch::async, [&index, fd, this] {
        return index.read(fd, m_stopRequested) ? 0 : (errno ? errno : -1);
    });
    try {
        do {
            if (events.archiveProgress)
                events.archiveProgress(0);
        } while (reading.wait_for(kProgressHeartbeat) != std::future_status::ready);
    } catch (...) {
        reading.wait();
        throw;
    }
    const int code = reading.get();
    if (m_stopRequested)
        throw stoppedFailure();
    if (code > 0)
        throw Core::Failure(
            QStringLiteral("Impossible d'ouvrir l'archive %1 : %2").arg(path, Core::systemErrorText(code)),
            Core::Failure::Kind::Other, Core::systemErrorOriginal(code));
    if (code < 0)
        throw Core::Failure(
            QStringLiteral("Impossible d'ouvrir l'archive %1 : ce n'est pas une archive ZIP").arg(path),
            Core::Failure::Kind::Other, QStringLiteral("Not a zip archive"));
    m_index = std::move(index);
    m_indexedSize = before.size();
    m_indexedModified = before.lastModified();
    m_replacedBytes = 0;
}

void ZipArchiveWriter::refuseIfChangedSinceOpened() const
{
    // Entries are kept from the archive as it was opened; if it was replaced
    // or changed meanwhile, writing would mix two archives.
    const QFileInfo now(m_path);
    if (m_index && (!now.exists() || now.size() != m_indexedSize || now.lastModified() != m_indexedModified))
        throw Core::Failure(kUpdateRefusedMessage, Core::Failure::Kind::ArchiveNotUpdatable);
}

zip_t *ZipArchiveWriter::openLettingEventsRun(zip_source_t *source, int flags, zip_error_t *error)
{
    // Reading the directory of a large archive takes a while: it is read
    // aside while the archive progress is raised, as it is while an archive
    // is read, so that its handler lets pending events run.
    std::future<zip_t *> opening =
        std::async(std::launch::async, [=] { return zip_open_from_source(source, flags, error); });
    try {
        while (opening.wait_for(kProgressHeartbeat) != std::future_status::ready) {
            if (events.archiveProgress)
                events.archiveProgress(0);
        }
    } catch (...) {
        if (zip_t *opened = opening.get())
            zip_discard(opened); // with its source
        else
            zip_source_free(source);
        throw;
    }
    return opening.get();
}

void ZipArchiveWriter::requestStop()
{
    if (m_open || m_opening)
        m_stopRequested = true;
}

void ZipArchiveWriter::throwIfStopped()
{
    if (!m_stopRequested)
        return;
    if (!m_opening && !m_closing)
        release();
    throw stoppedFailure();
}

void ZipArchiveWriter::discard()
{
    if (!m_opening && !m_closing)
        release();
}

void ZipArchiveWriter::release()
{
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    m_file.reset();
    m_archiveIdentity.reset();
    m_entries.clear();
    m_pending.clear();
    m_folders.clear();
    m_index.reset();
    m_open = false;
    m_eventError = nullptr;
    m_path.clear();
    m_replacesWhole = false;
}

void ZipArchiveWriter::close()
{
    if (!m_open || m_closing)
        return;
    m_closing = true;
    const auto done = qScopeGuard([this] {
        release();
        m_closing = false;
    });
    if (m_password.isEmpty())
        writeStreamed();
    else
        writeWithLibzip();
}

std::optional<quint32> ZipArchiveWriter::entryDosDateTime(const QByteArray &storedName) const
{
    if (!m_index)
        return std::nullopt;
    return m_index->dosDateTime(storedName);
}

void ZipArchiveWriter::removeEntries(const QByteArray &storedName)
{
    if (!m_open)
        return;
    if (!m_index || !m_index->contains(storedName))
        return;
    if (events.confirmProcessItem)
        events.confirmProcessItem(shown(storedName), ProcessType::Delete);
    m_index->supersede(storedName);
    if (!m_zip)
        return;
    for (qint64 index = locate(storedName); index >= 0; index = locate(storedName)) {
        if (zip_delete(m_zip, zip_uint64_t(index)) != 0)
            throw Core::Failure(errorText(zip_get_error(m_zip)));
        m_entries.remove(storedName, quint64(index));
    }
}

void ZipArchiveWriter::addFile(const QByteArray &path, const struct stat &info, SameName sameName)
{
    if (!m_open || m_closing)
        return;
    // Only plain files are found, as the directory search with no attribute
    // bit found them; links to files count as files. Hidden files are the
    // scan's choice.
    if (!S_ISREG(info.st_mode))
        return;
    // The archive itself, under any name or link.
    if (m_archiveIdentity && *m_archiveIdentity == std::pair<quint64, quint64>(info.st_dev, info.st_ino))
        return;

    const QByteArray storedName = ZipArchiveWriter::storedName(path);
    const bool inArchive = m_index && m_index->contains(storedName);
    if (m_pending.containsName(storedName) || (inArchive && sameName == SameName::Refuse)) {
        if (events.processItemFailure)
            events.processItemFailure(shown(storedName), ProcessType::Add, ErrorClass::Archive,
                                      kDuplicateEntryCode);
        return;
    }
    if (events.confirmProcessItem)
        events.confirmProcessItem(shown(storedName), ProcessType::Add);
    if (inArchive)
        m_replacedBytes += m_index->liveSpan(storedName);
    m_pending.add(path, storedName, inArchive, info.st_size);
}

void ZipArchiveWriter::addFolder(const QByteArray &path, const struct stat &info)
{
    if (!m_open || m_closing || !S_ISDIR(info.st_mode))
        return;
    const QByteArray storedName = ZipArchiveWriter::storedName(path) + '/';
    if (storedName == "/" || (m_index && m_index->contains(storedName)))
        return;
    m_folders.push_back({storedName, quint32(info.st_mode), qint64(info.st_mtime)});
}

QString ZipArchiveWriter::workFolder(qint64 bytes) const
{
    // The temporary folder is often a small file system in memory: when it
    // cannot hold the data waiting, the archive's own folder takes it if it
    // has more room.
    const QString temporary = QDir(m_tempDirectory).exists() ? m_tempDirectory : QDir::tempPath();
    const std::optional<qint64> room = Platform::freeSpace(temporary);
    if (!room || *room >= bytes)
        return temporary;
    const QString own = QFileInfo(m_path).absolutePath();
    const std::optional<qint64> ownRoom = Platform::freeSpace(own);
    return ownRoom && *ownRoom > *room ? own : temporary;
}

void ZipArchiveWriter::failWorkData(const QString &folder, int code) const
{
    const bool full = code == ENOSPC || code == EDQUOT;
    const QString message =
        full ? QStringLiteral("Plus de place pour les données de travail de l'archive dans %1")
             : QStringLiteral("Impossible d'écrire les données de travail de l'archive dans %1");
    throw Core::Failure(message.arg(folder) + QStringLiteral(" : ") + Core::systemErrorText(code),
                        full ? Core::Failure::Kind::NoRoomForWork : Core::Failure::Kind::Other,
                        Core::systemErrorOriginal(code));
}

void ZipArchiveWriter::compressPending(const HandOver &handOver)
{
    const std::size_t total = m_pending.count();
    const QString folder = workFolder(m_pending.bytes());
    ParallelCompressor compressor(m_level, folder, kMemoryBudget);
    std::size_t before = 0; // files of the batches already done
    m_pending.drain(kBatch, [&](std::vector<PendingFiles::File> &files) {
        std::vector<QByteArray> paths;
        paths.reserve(files.size());
        for (const PendingFiles::File &file : files)
            paths.push_back(file.path);
        int lastPercent = -1;
        int archivePercent = int(before * 100 / total);
        const auto itemProgress = [&](std::size_t index, int percent) {
            lastPercent = percent;
            if (events.archiveItemProgress)
                events.archiveItemProgress(shown(storedName(paths[index])), percent);
            throwIfStopped();
        };
        const auto raiseArchiveProgress = [&] {
            if (events.archiveProgress)
                events.archiveProgress(archivePercent);
            throwIfStopped();
        };
        compressor.run(
            paths, itemProgress,
            [&](std::size_t index, std::unique_ptr<CompressedItem> item, std::optional<ItemFailure> failure) {
                // Without room for work data no later file can be made ready
                // either: the job fails rather than write an archive without them.
                if (failure && failure->workData)
                    failWorkData(folder, failure->code);
                const QByteArray storedName = ZipArchiveWriter::storedName(paths[index]);
                if (item) {
                    if (lastPercent < 100)
                        itemProgress(index, 100);
                    // The old entry of a changed file goes only now that the
                    // new data is ready.
                    if (files[index].replaces)
                        removeEntries(storedName);
                    handOver(storedName, std::move(item));
                } else if (failure && events.processItemFailure) {
                    events.processItemFailure(storedName, ProcessType::Add, failure->errorClass,
                                              failure->code);
                }
                lastPercent = -1;
                archivePercent = int((before + index + 1) * 100 / total);
                raiseArchiveProgress();
            },
            // While a large file is compressed the archive progress is raised
            // again, unchanged, so that its handler lets pending events run.
            raiseArchiveProgress);
        before += files.size();
    });
}

bool ZipArchiveWriter::compactsInstead() const
{
    if (!m_index)
        return false;
    // The old directory becomes dead space too once a new one follows it.
    const Archive::DirectoryLocation &location = m_index->location();
    const quint64 dead = m_index->deadBytes() + (location.fileLength - location.offset) + m_replacedBytes;
    const quint64 live = location.fileLength > dead ? location.fileLength - dead : 0;
    const auto added = quint64(m_pending.bytes());
    if (dead * 3 <= location.fileLength + added)
        return false;
    // The compact archive is written beside the old one: without room for
    // both, the update appends all the same.
    const std::optional<qint64> room = Platform::freeSpace(QFileInfo(m_path).absolutePath());
    return !room || quint64(*room) >= live + added;
}

void ZipArchiveWriter::failForRoom(int code) const
{
    if ((code == ENOSPC || code == EDQUOT) && !m_openedExisting) {
        if (const std::optional<Core::Failure> failure =
                noRoomFailure(m_room, Core::systemErrorText(code), Core::systemErrorOriginal(code)))
            throw *failure;
    }
}

void ZipArchiveWriter::writeWithLibzip()
{
    refuseIfChangedSinceOpened();
    m_room = {m_path, quint64(m_pending.bytes()) + quint64(m_pending.count()) * kEntryOverhead,
              Platform::freeSpace(QFileInfo(m_path).absolutePath()),
              m_openedExisting ? 0 : QFileInfo(m_path).size()};
    m_file = std::make_unique<ArchiveFileSource>(m_path, m_stopRequested, m_volume);
    m_file->makeRoom = makeRoom;
    if (beforeCommit) {
        // An error cannot cross libzip: kept and raised again once it returns, as a handler's.
        m_file->beforeCommit = [this](int writtenFile) {
            try {
                beforeCommit(writtenFile, 0);
                return true;
            } catch (...) {
                m_eventError = std::current_exception();
                return false;
            }
        };
    }
    zip_error_t error;
    zip_error_init(&error);
    const auto errorGuard = qScopeGuard([&error] { zip_error_fini(&error); });
    zip_source_t *source = m_file->makeSource(&error);
    const int flags = m_index ? ZIP_CREATE : ZIP_CREATE | ZIP_TRUNCATE;
    zip_t *archive = source ? openLettingEventsRun(source, flags, &error) : nullptr;
    if (!archive) {
        if (source)
            zip_source_free(source);
        if (m_stopRequested)
            throw stoppedFailure();
        throw Core::Failure(
            QStringLiteral("Impossible d'ouvrir l'archive %1 : %2").arg(m_path, userText(&error)),
            Core::Failure::Kind::Other, errorText(&error));
    }
    m_zip = archive;
    indexEntries();
    compressPending([this](const QByteArray &storedName, std::unique_ptr<CompressedItem> item) {
        addToArchive(storedName, std::move(item));
    });
    addFoldersToArchive();
    writeArchive();
}

void ZipArchiveWriter::writeStreamed()
{
    const bool appending = m_index.has_value();
    refuseIfChangedSinceOpened();
    // An update that finds nothing changed leaves the archive as it is.
    if (appending && m_pending.isEmpty() && m_folders.empty()) {
        if (events.archiveSaveProgress)
            events.archiveSaveProgress(100);
        return;
    }
    if (m_volume && Platform::volumeOf(QFileInfo(m_path).absolutePath()) != m_volume)
        throw targetGoneFailure();
    // What the write may need at worst: every file stored, and the directory.
    const quint64 needed = quint64(m_pending.bytes()) + quint64(m_pending.count()) * kEntryOverhead +
                           (appending ? m_index->location().size : 0);
    const std::optional<qint64> room = Platform::freeSpace(QFileInfo(m_path).absolutePath());
    m_room = {m_path, needed, room, appending ? 0 : QFileInfo(m_path).size()};
    m_lastSavePercent = -1;
    m_sinceSaveProgress.start();
    const auto saveProgress = [this](int percent) {
        if (!saveProgressDue(percent))
            return;
        if (events.archiveSaveProgress)
            events.archiveSaveProgress(percent);
        throwIfStopped();
    };
    std::unique_ptr<StreamedArchive> out;
    try {
        const QString temporary = workFolder(0);
        if (!m_index)
            out = StreamedArchive::fresh(m_path, temporary);
        else if (m_replacesWhole || compactsInstead())
            out = StreamedArchive::compacted(m_path, *m_index, temporary);
        else
            out = StreamedArchive::appended(m_path, *m_index, temporary);
        out->setMakeRoom(makeRoom);
        const std::size_t total = qMax<std::size_t>(1, m_pending.count());
        std::size_t written = 0;
        compressPending([&](const QByteArray &name, std::unique_ptr<CompressedItem> item) {
            const quint32 packed = dosDateTime(item->modified);
            const int percent = qMin(99, int(written * 100 / total));
            out->add(name, needsUtf8Flag(name), *item, packed, levelBits(item->level),
                     [&](qint64) { saveProgress(percent); });
            item->dropData();
            saveProgress(qMin(99, int(++written * 100 / total)));
        });
        for (const Folder &folder : m_folders) {
            CompressedItem empty;
            empty.mode = folder.mode;
            empty.modified = folder.modified;
            out->add(folder.storedName, needsUtf8Flag(folder.storedName), empty, dosDateTime(folder.modified),
                     0);
        }
        out->writeDirectory();
        // The flush is the long part; the new archive counts only once it is
        // in place, so a stop or a lost target given meanwhile still counts.
        out->flush([&] { saveProgress(99); });
        throwIfStopped();
        if (m_volume && Platform::volumeOf(QFileInfo(m_path).absolutePath()) != m_volume)
            throw targetGoneFailure();
        if (beforeCommit)
            beforeCommit(out->handle(), out->writtenFrom());
        out->commit();
    } catch (const AppendError &error) {
        out.reset(); // the previous archive is given back first
        failStreamed(error.code, needed, room);
    }
    out.reset();
    if (events.archiveSaveProgress)
        events.archiveSaveProgress(100);
}

void ZipArchiveWriter::failStreamed(int code, quint64 needed, std::optional<qint64> room)
{
    // An update on a nearly full stick: the user learns how much room it takes.
    if ((code == ENOSPC || code == EDQUOT) && room && m_index)
        throw Core::Failure(
            QStringLiteral("Plus assez de place dans %1 pour mettre l'archive à jour : il faut "
                           "jusqu'à %2, il reste %3 ; l'archive est restée telle qu'elle était")
                .arg(QFileInfo(m_path).absolutePath(), mebibytesText(qint64(needed)), mebibytesText(*room)),
            Core::Failure::Kind::Other, Core::systemErrorOriginal(code));
    failForRoom(code);
    throw Core::Failure(
        QStringLiteral("Impossible d'écrire l'archive %1 : %2").arg(m_path, Core::systemErrorText(code)),
        Core::Failure::Kind::Other, Core::systemErrorOriginal(code));
}

void ZipArchiveWriter::addToArchive(const QByteArray &storedName, std::unique_ptr<CompressedItem> compressed)
{
    const CompressedItem &item = *compressed;
    auto *state = new ItemSource(std::move(compressed));
    zip_source_t *source = zip_source_function(m_zip, &ItemSource::dispatch, state);
    if (!source) {
        delete state;
        throw Core::Failure(errorText(zip_get_error(m_zip)));
    }
    // A name that is not UTF-8 is stored byte for byte, without the UTF-8
    // flag, so that readers give the same bytes back.
    const zip_flags_t encoding =
        QUtf8StringView(storedName).isValidUtf8() ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437;
    const zip_int64_t index = zip_file_add(m_zip, storedName.constData(), source, encoding);
    if (index < 0) {
        zip_source_free(source);
        throw Core::Failure(errorText(zip_get_error(m_zip)));
    }
    const auto entry = zip_uint64_t(index);
    bool ok = setDateAndUnixFields(m_zip, entry, item.mode, item.modified);
    if (!item.deflated)
        ok = ok && zip_set_file_compression(m_zip, entry, ZIP_CM_STORE, 0) == 0;
    if (!m_password.isEmpty())
        ok = ok && zip_file_set_encryption(m_zip, entry, encryptionMethod(m_encryption),
                                           m_password.toUtf8().constData()) == 0;
    if (!ok)
        throw Core::Failure(errorText(zip_get_error(m_zip)));
}

void ZipArchiveWriter::addFoldersToArchive()
{
    for (const Folder &folder : m_folders) {
        const zip_flags_t encoding =
            QUtf8StringView(folder.storedName).isValidUtf8() ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437;
        const zip_int64_t index = zip_dir_add(m_zip, folder.storedName.chopped(1).constData(), encoding);
        if (index < 0)
            throw Core::Failure(errorText(zip_get_error(m_zip)));
        const auto entry = zip_uint64_t(index);
        if (!setDateAndUnixFields(m_zip, entry, folder.mode, folder.modified))
            throw Core::Failure(errorText(zip_get_error(m_zip)));
    }
}

void ZipArchiveWriter::progressThunk(zip *, double progress, void *state)
{
    // 100 is kept for the archive in place.
    static_cast<ZipArchiveWriter *>(state)->raiseSaveProgress(qMin(99, int(progress * 100)));
}

bool ZipArchiveWriter::saveProgressDue(int percent)
{
    // Writers report after every few kilobytes; the event is raised when the
    // percent moves, and again after a while on a large entry or the flush.
    if (percent == m_lastSavePercent && m_sinceSaveProgress.elapsed() < kProgressHeartbeat.count())
        return false;
    m_lastSavePercent = percent;
    m_sinceSaveProgress.start();
    return true;
}

void ZipArchiveWriter::raiseSaveProgress(int percent)
{
    if (m_eventError || !saveProgressDue(percent))
        return;
    // A handler's error cannot cross libzip: it is kept, the write is
    // cancelled, and the error is raised again once libzip has returned.
    try {
        if (events.archiveSaveProgress)
            events.archiveSaveProgress(percent);
    } catch (...) {
        m_eventError = std::current_exception();
    }
}

int ZipArchiveWriter::cancelThunk(zip *, void *state)
{
    const auto *self = static_cast<ZipArchiveWriter *>(state);
    return self->m_eventError || self->m_stopRequested ? 1 : 0;
}

void ZipArchiveWriter::failWrite()
{
    if (m_eventError)
        std::rethrow_exception(m_eventError);
    if (m_stopRequested)
        throw stoppedFailure();
    if (m_file->targetGone())
        throw targetGoneFailure();
    if (m_openedExisting && m_file->previousArchiveFailed())
        throw Core::Failure(kUpdateRefusedMessage, Core::Failure::Kind::ArchiveNotUpdatable);
    zip_error_t *error = m_zip ? zip_get_error(m_zip) : nullptr;
    const int code = m_file->systemError();
    const QString text = error ? userText(error) : Core::systemErrorText(code);
    const QString original = error ? errorText(error) : Core::systemErrorOriginal(code);
    failForRoom(code);
    throw Core::Failure(QStringLiteral("Impossible d'écrire l'archive %1 : %2").arg(m_path, text),
                        Core::Failure::Kind::Other, original);
}

Core::Failure ZipArchiveWriter::targetGoneFailure() const
{
    return Core::Failure(
        QStringLiteral("La cible %1 n'est plus le volume sur lequel la sauvegarde a commencé ; "
                       "l'archive n'est pas écrite")
            .arg(QFileInfo(m_path).path()),
        Core::Failure::Kind::TargetGone);
}

void ZipArchiveWriter::writeArchive()
{
    m_lastSavePercent = -1;
    m_sinceSaveProgress.start();
    // Every report of libzip comes here; raiseSaveProgress sorts them out.
    zip_register_progress_callback_with_state(m_zip, 0.0, &ZipArchiveWriter::progressThunk, nullptr, this);
    zip_register_cancel_callback_with_state(m_zip, &ZipArchiveWriter::cancelThunk, nullptr, this);
    m_file->whileCommitting = [this] { raiseSaveProgress(99); };
    const int closed = zip_close(m_zip);
    m_file->whileCommitting = nullptr;
    if (closed != 0)
        failWrite();
    m_zip = nullptr;
    if (!QFileInfo::exists(m_path) && !m_file->writeEmptyArchive())
        failWrite();
    // A handler that failed while the archive was put in place still gets its error.
    if (m_eventError)
        std::rethrow_exception(m_eventError);
    // Reported written only where the job began: a stick pulled at the last
    // moment took the archive with it.
    if (m_volume && Platform::volumeOf(m_path) != m_volume)
        throw targetGoneFailure();
    if (events.archiveSaveProgress)
        events.archiveSaveProgress(100);
}

} // namespace Backup
