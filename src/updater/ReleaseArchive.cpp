// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "updater/ReleaseArchive.h"

#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

#include <QDir>
#include <QFileInfo>

#include "platform/ReplacementFile.h"
#include "updater/UpdateError.h"

namespace Updater {

namespace {

struct ArchiveCloser
{
    // zip_discard closes without writing anything back to the archive.
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct EntryCloser
{
    void operator()(zip_file_t *entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// One entry as decided before any writing: its index, its cleaned destination, whether its name
// ends with '/', its uncompressed size for the percent, and the rights to give it.
struct PlannedEntry
{
    zip_uint64_t index = 0;
    QString target;
    bool isFolder = false;
    zip_uint64_t size = 0;
    std::optional<unsigned> mode; // Unix rights stored in the archive
};

Archive openArchive(const QString &path)
{
    int code = 0;
    // ZIP_CHECKCONS asks libzip for extra consistency checks at open; a failed open becomes
    // ArchiveUnreadable with libzip's text for the code.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw UpdateError(UpdateError::Kind::ArchiveUnreadable, text);
    }
    return Archive(archive);
}

QString archiveError(zip_t *archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

bool isInside(const QString &path, const QString &folder)
{
    // Compares whole components: with folder "/opt/app", "/opt/app/bin" is inside but
    // "/opt/application" is not.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// The nearest folder on the way to target that exists, with links resolved.
QString existingAncestor(const QString &target, const QString &folder)
{
    // Climbs from the target's parent without going above folder; for folder/a/b/file with only
    // folder/a present it stops at folder/a and returns its resolved path.
    QString path = QFileInfo(target).path();
    while (!QFileInfo::exists(path) && isInside(path, folder) && path != folder)
        path = QFileInfo(path).path();
    return QFileInfo(path).canonicalFilePath();
}

std::optional<unsigned> storedMode(zip_uint8_t system, zip_uint32_t attributes, const QString &name)
{
    if (system != ZIP_OPSYS_UNIX)
        return std::nullopt;
    // The upper 16 bits of Unix external attributes hold the file mode; entries from other systems
    // carry no rights.
    const unsigned mode = attributes >> 16;
    if (S_ISLNK(mode))
        throw UpdateError(UpdateError::Kind::EntryRefused, name);
    if ((mode & 0777) == 0)
        return std::nullopt; // no rights recorded
    // The umask can only be read by setting it, so it is put back at once; masking with 0777 drops
    // set-id and sticky bits. Stored 0777 under umask 022 gives 0755.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mode & 0777 & ~mask;
}

PlannedEntry planEntry(zip_t *archive, zip_uint64_t index, const QString &folder, const QString &realFolder)
{
    // ZIP_FL_ENC_GUESS makes libzip return the name in UTF-8, guessing its stored encoding.
    const char *rawName = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    if (!rawName)
        throw UpdateError(UpdateError::Kind::ArchiveUnreadable, archiveError(archive));
    const QString name = QString::fromUtf8(rawName);
    PlannedEntry entry;
    entry.index = index;
    entry.isFolder = name.endsWith(QLatin1Char('/'));
    // Checked before cleaning, so a ".." anywhere, even one cleanPath would fold away, refuses the
    // whole archive.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) ||
        name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        throw UpdateError(UpdateError::Kind::EntryRefused, name);
    const QString relative = QDir::cleanPath(name);
    // A folder entry "./" cleans to "." and stands for the installation folder itself.
    if (relative == QStringLiteral(".") && !entry.isFolder)
        throw UpdateError(UpdateError::Kind::EntryRefused, name);
    entry.target = QDir::cleanPath(folder + QLatin1Char('/') + relative);

    // A folder of the installation may be a link to elsewhere: what counts is where the file lands.
    const QString landing = entry.isFolder && QFileInfo::exists(entry.target)
                                ? QFileInfo(entry.target).canonicalFilePath()
                                : existingAncestor(entry.target, folder);
    if (!isInside(landing, realFolder))
        throw UpdateError(UpdateError::Kind::EntryRefused, name);

    // Found now, a folder in the way of a file fails the installation before anything is replaced.
    if (!entry.isFolder && QFileInfo(entry.target).isDir())
        throw UpdateError(UpdateError::Kind::InstallFailed,
                          entry.target + QStringLiteral(" : un dossier porte déjà ce nom"));

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        throw UpdateError(UpdateError::Kind::ArchiveUnreadable, archiveError(archive));
    entry.mode = storedMode(system, attributes, name);

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0)
        throw UpdateError(UpdateError::Kind::ArchiveUnreadable, archiveError(archive));
    // An unknown size is kept as 0, for which writeBeside reports no percent.
    entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    return entry;
}

std::vector<PlannedEntry> planInstallation(zip_t *archive, const QString &folder)
{
    // An empty canonical path means the folder does not exist.
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    if (realFolder.isEmpty())
        throw UpdateError(UpdateError::Kind::InstallFailed, folder);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<PlannedEntry> plan;
    // Every entry is planned before anything is written, so one refused or unreadable entry stops
    // the installation with nothing touched.
    for (zip_int64_t index = 0; index < count; ++index)
        plan.push_back(planEntry(archive, zip_uint64_t(index), folder, realFolder));
    return plan;
}

[[noreturn]] void failInstall(const QString &target, const QString &reason)
{
    throw UpdateError(UpdateError::Kind::InstallFailed, target + QStringLiteral(" : ") + reason);
}

[[noreturn]] void failInstall(const QString &target, int error)
{
    failInstall(target, QString::fromLocal8Bit(::strerror(error)));
}

void makeFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        failInstall(path, QStringLiteral("dossier impossible à créer"));
}

// The target's folder is made first and the rights set before any data; the file is returned
// uncommitted for installRelease to commit.
std::unique_ptr<Platform::ReplacementFile> writeBeside(zip_t *archive, const PlannedEntry &entry,
                                                       const std::function<void(int)> &percent)
{
    makeFolder(QFileInfo(entry.target).path());
    auto file = std::make_unique<Platform::ReplacementFile>(entry.target);
    if (!file->open() || (entry.mode && !file->setMode(*entry.mode)))
        failInstall(entry.target, file->errorCode());
    const std::unique_ptr<zip_file_t, EntryCloser> source(zip_fopen_index(archive, entry.index, 0));
    if (!source)
        throw UpdateError(UpdateError::Kind::ArchiveUnreadable, archiveError(archive));
    // 64 KiB slices; for a 150000-byte entry the first slice reports 65536 * 100 / 150000 = 43
    // percent.
    QByteArray slice(1 << 16, Qt::Uninitialized);
    zip_uint64_t done = 0;
    for (;;) {
        // The last read also checks the entry's CRC: a corrupted entry is never put in place.
        const zip_int64_t read = zip_fread(source.get(), slice.data(), zip_uint64_t(slice.size()));
        if (read < 0)
            throw UpdateError(UpdateError::Kind::ArchiveUnreadable,
                              QString::fromUtf8(zip_file_strerror(source.get())));
        if (read == 0)
            break;
        if (file->write(slice.constData(), read) != read)
            failInstall(entry.target, file->errorCode());
        done += zip_uint64_t(read);
        if (percent && entry.size > 0)
            percent(int(done * 100 / entry.size));
    }
    return file;
}

} // namespace

void installRelease(const QString &archivePath, const QString &folder,
                    const std::function<void(int)> &percent)
{
    const Archive archive = openArchive(archivePath);
    const std::vector<PlannedEntry> plan = planInstallation(archive.get(), folder);

    // Pointers into plan stay valid because plan is not changed after this point.
    std::vector<std::pair<const PlannedEntry *, std::unique_ptr<Platform::ReplacementFile>>> written;
    for (const PlannedEntry &entry : plan) {
        if (entry.isFolder) {
            makeFolder(entry.target);
            continue;
        }
        written.emplace_back(&entry, writeBeside(archive.get(), entry, percent));
    }
    // Reached only once every file has been written; commits run in plan order, and the first
    // failure stops the rest.
    for (auto &[entry, file] : written) {
        if (!file->commit())
            failInstall(entry->target, file->errorCode());
    }
}

} // namespace Updater
