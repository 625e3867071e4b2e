// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/BackupArchive.h"

#include <cerrno>
#include <sys/stat.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "backup/AppendJournal.h"
#include "backup/ArchiveRoom.h"
#include "backup/DosDateTime.h"
#include "backup/JobMessages.h"
#include "core/ArchiveName.h"
#include "core/Failure.h"
#include "core/SystemError.h"
#include "platform/Descriptor.h"
#include "platform/DriveCapacity.h"
#include "platform/FileSpace.h"
#include "platform/ReplacementFile.h"

namespace Backup {

namespace {

// The folder for work files: TMPDIR, else /tmp.
QString temporaryFolder()
{
    const QString folder = qEnvironmentVariable("TMPDIR");
    return folder.isEmpty() ? QStringLiteral("/tmp") : folder;
}

} // namespace

std::optional<QString> itemFailureMessage(ErrorClass errorClass, bool updateMode)
{
    switch (errorClass) {
    case ErrorClass::Archive:
        if (updateMode)
            return std::nullopt;
        return QStringLiteral("n'est pas enregistré");
    case ErrorClass::InOutError:
        return QStringLiteral("Erreur de Fichier à la lecture");
    case ErrorClass::FilerError:
        return QStringLiteral("Erreur de fichier");
    case ErrorClass::FileCreateError:
        return QStringLiteral("Erreur à la création");
    case ErrorClass::FileOpenError:
        return QStringLiteral("Erreur à l'ouverture");
    case ErrorClass::CabError:
        return QStringLiteral("n'est pas enregistré");
    case ErrorClass::Other:
        break;
    }
    return QStringLiteral("Erreur non répertoriée");
}

void recoverArchive(const QString &archive)
{
    if (AppendJournal::recover(archive) == AppendJournal::Recovery::Failed) {
        const int code = errno;
        throw Core::Failure(QStringLiteral("Impossible de rendre à l'archive %1 son état d'avant une mise à "
                                           "jour interrompue : %2")
                                .arg(archive, Core::systemErrorText(code)),
                            Core::Failure::Kind::Other, Core::systemErrorOriginal(code));
    }
    Platform::ReplacementFile::removeStrandedWorkFiles(archive);
}

BackupArchive::BackupArchive(Capacity capacity)
    : m_capacity(std::move(capacity))
{
}

BackupArchive::BackupArchive()
    : BackupArchive(&Platform::espacedisk)
{
}

void BackupArchive::PrepareArchive(const QString &source, const QString &target,
                                   const ArchiveOptions &options)
{
    const QString archive = Core::archivePathIn(target, source);
    recoverArchive(archive);
    const QString workFolder = temporaryFolder();
    const qint64 capacity = m_capacity(target);
    // An archive that is not kept for updating is rebuilt, but stays on the
    // drive until the new one replaces it complete, so a failed backup does
    // not take the last good one with it.
    UpdateMode = options.updateFiles && capacity >= kUpdateMinimumCapacityMiB && QFileInfo::exists(archive);
    m_replaceInPlace = options.replaceInPlace && !UpdateMode;
    m_writer.open(archive,
                  UpdateMode ? ZipArchiveWriter::OpenMode::Existing : ZipArchiveWriter::OpenMode::Anew);
    m_writer.setTempDirectory(workFolder);
    ApplyCompressionOption(options.level);
    m_writer.setPassword(options.password);
    m_writer.setEncryption(options.encryption);
    m_source = source;
    m_archive = archive;
    m_options = options;
    m_keepVersion = false;
    m_kept.reset();
    m_removedForRoom.clear();
    m_loss.readArchive(archive);
    m_writer.beforeCommit = [this](int writtenFile, quint64 writtenFrom) {
        beforeCommit(writtenFile, writtenFrom);
    };
    m_writer.makeRoom = [this] { return makeRoom(); };
}

void BackupArchive::beforeCommit(int writtenFile, quint64 writtenFrom)
{
    if (m_options.checkAfterWrite) {
        readBack.check(writtenFile, writtenFrom, m_options.password, [this] {
            // The check of a large archive takes a while: the window stays live and a stop is heard.
            if (m_writer.events.archiveSaveProgress)
                m_writer.events.archiveSaveProgress(99);
            m_writer.throwIfStopped();
        });
    }
    // Only a sound new archive takes the place of the previous one, which keeps its date as its name.
    if (m_keepVersion && QFileInfo::exists(m_archive))
        m_kept = keepVersion(m_archive);
}

bool BackupArchive::makeRoom()
{
    // The oldest versions go first; the archive itself stays until its successor is complete.
    const QString removed = removeOldestVersion(m_archive);
    if (removed.isEmpty())
        return false;
    m_removedForRoom.append(QFileInfo(removed).fileName());
    return true;
}

void BackupArchive::tellRemovedForRoom()
{
    if (m_removedForRoom.isEmpty() || !onNotice)
        return;
    onNotice(QStringLiteral("Plus assez de place dans %1 : les plus anciennes versions de l'archive ont été "
                            "supprimées pour faire de la place : %2")
                 .arg(QFileInfo(m_archive).path(), m_removedForRoom.join(QStringLiteral(", "))));
    m_removedForRoom.clear();
}

QString BackupArchive::guardText() const
{
    return QStringLiteral(
               "Sauvegarde de %1 : sur les %2 fichiers de l'archive %3, %4 ont disparu de la source "
               "et %5 ont changé depuis la sauvegarde précédente")
        .arg(m_source)
        .arg(m_loss.files())
        .arg(m_archive)
        .arg(m_loss.gone(UpdateMode))
        .arg(m_loss.changed());
}

bool BackupArchive::roomToKeepTheVersion()
{
    // The update would append; keeping the archive whole means writing a new one beside it, at worst
    // the archive's size and every changed file stored.
    const qint64 needed = QFileInfo(m_archive).size() + m_writer.pendingBytes();
    const std::optional<qint64> room = Platform::freeSpace(QFileInfo(m_archive).path());
    return !room || *room >= needed;
}

void BackupArchive::AddFileToArchive(const QByteArray &path)
{
    m_writer.throwIfStopped();
    // A file gone since it was listed is left out without a word.
    const std::optional<struct stat> status = Platform::statusOfName(path);
    if (!status)
        return;
    const struct stat &info = *status;
    ZipArchiveWriter::SameName sameName = ZipArchiveWriter::SameName::Refuse;
    if (UpdateMode) {
        const std::optional<quint32> entryDate =
            m_writer.entryDosDateTime(ZipArchiveWriter::storedName(path));
        if (entryDate && *entryDate != dosDateTime(info.st_mtime))
            sameName = ZipArchiveWriter::SameName::Replace;
    }
    try {
        m_writer.addFile(path, info, sameName);
        m_loss.fileKept(ZipArchiveWriter::storedName(path), dosDateTime(info.st_mtime));
    } catch (const Core::Failure &failure) {
        if (failure.kind() == Core::Failure::Kind::Stopped)
            throw;
        if (onAddFailure)
            onAddFailure(QFile::decodeName(path), failure.message());
    } catch (const std::exception &error) {
        if (onAddFailure)
            onAddFailure(QFile::decodeName(path), QString::fromLocal8Bit(error.what()));
    } catch (...) {
        if (onAddFailure)
            onAddFailure(QFile::decodeName(path), QStringLiteral("Erreur inconnue"));
    }
}

void BackupArchive::addFolderToArchive(const QByteArray &path)
{
    // A link to a folder is not entered, so it is no folder of the archive either.
    if (const std::optional<struct stat> info = Platform::statusOfName(path, false))
        m_writer.addFolder(path, *info);
}

void BackupArchive::CloseArchiveAtEndOfJob()
{
    m_writer.throwIfStopped();
    if (!m_writer.isOpen())
        return;
    const bool guarded = m_loss.tooMuch(UpdateMode);
    m_keepVersion = (m_options.versionsKept > 0 || guarded) && QFileInfo::exists(m_archive);
    if (m_keepVersion && UpdateMode) {
        if (guarded) {
            while (!roomToKeepTheVersion() && makeRoom()) {
            }
            if (!roomToKeepTheVersion())
                throw Core::Failure(guardText() + QStringLiteral(" ; il n'y a pas assez de place pour garder "
                                                                 "l'archive précédente comme version : elle "
                                                                 "n'est pas remplacée"));
        }
        m_writer.setReplacesWhole(true);
    }
    m_writer.setEndOfJobMark(true);
    if (m_replaceInPlace) {
        // The version the options or the guard keep is the previous archive itself: removing it
        // first would lose it.
        if (m_keepVersion)
            throw Core::Failure(QString::fromUtf8(Messages::InPlaceRefused.french),
                                Core::Failure::Kind::Other);
        removePreviousArchive(m_writer.fileName());
    }
    try {
        m_writer.close();
    } catch (...) {
        // A version kept by a move gives the archive its name back when no successor took it.
        if (m_kept)
            giveBack(m_archive, *m_kept);
        tellRemovedForRoom();
        throw;
    }
    m_writer.setEndOfJobMark(false);
    tellRemovedForRoom();
    if (!m_kept)
        return;
    if (guarded && onNotice)
        onNotice(guardText() + QStringLiteral(" : l'archive précédente est gardée comme version %1")
                                   .arg(QFileInfo(m_kept->path).fileName()));
    if (m_options.versionsKept > 0)
        removeVersionsBeyond(m_archive, m_options.versionsKept);
}

void BackupArchive::CloseArchive()
{
    if (m_writer.stopRequested())
        m_writer.discard();
    else
        m_writer.close();
}

std::optional<DeflationOption> checkedLevel(bool compression1, bool compression2, bool compression3)
{
    if (compression3)
        return DeflationOption::SuperFast;
    if (compression2)
        return DeflationOption::Fast;
    if (compression1)
        return DeflationOption::Normal;
    return std::nullopt;
}

void BackupArchive::ApplyCompressionOption(std::optional<DeflationOption> level)
{
    if (level)
        m_writer.setDeflationOption(*level);
}

} // namespace Backup
