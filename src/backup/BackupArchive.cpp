// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/BackupArchive.h"

#include <cerrno>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "backup/AppendJournal.h"
#include "backup/ArchiveRoom.h"
#include "backup/DosDateTime.h"
#include "core/Failure.h"
#include "core/SystemError.h"
#include "platform/DriveCapacity.h"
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

QString WithoutDotComponents(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (!parts.contains(QStringLiteral(".")) && !parts.contains(QStringLiteral("..")))
        return path;
    // cleanPath would also drop a final "/", which names a different
    // archive, and the first "/" of a network path.
    QString clean = QDir::cleanPath(path);
    if (path.startsWith(QStringLiteral("//")) && !clean.startsWith(QStringLiteral("//")))
        clean.prepend(QLatin1Char('/'));
    if (path.endsWith(QLatin1Char('/')) && !clean.endsWith(QLatin1Char('/')))
        clean += QLatin1Char('/');
    return clean;
}

QString ZipArchiveName(const QString &source)
{
    QString name = WithoutDotComponents(source);
    name.remove(QLatin1Char(':'));
    for (QChar &c : name) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\\') || c == QLatin1Char('/'))
            c = QLatin1Char('_');
    }
    return name + QStringLiteral(".zip");
}

QString ArchivePathIn(const QString &folder, const QString &source)
{
    return folder + QLatin1Char('/') + ZipArchiveName(source);
}

std::optional<QString> ItemFailureMessage(ErrorClass errorClass, bool updateMode)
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

void RecoverArchive(const QString &archive)
{
    if (AppendJournal::Recover(archive) == AppendJournal::Recovery::Failed) {
        const int code = errno;
        throw Core::Failure(QStringLiteral("Impossible de rendre à l'archive %1 son état d'avant une mise à "
                                           "jour interrompue : %2")
                                .arg(archive, Core::SystemErrorText(code)),
                            Core::Failure::Kind::Other, Core::SystemErrorOriginal(code));
    }
    Platform::ReplacementFile::RemoveStrandedWorkFiles(archive);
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
    const QString archive = ArchivePathIn(target, source);
    RecoverArchive(archive);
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
}

void BackupArchive::AddFileToArchive(const QByteArray &path)
{
    m_writer.throwIfStopped();
    // A file gone since it was listed is left out without a word.
    struct stat info = {};
    if (::stat(path.constData(), &info) != 0)
        return;
    ZipArchiveWriter::SameName sameName = ZipArchiveWriter::SameName::Refuse;
    if (UpdateMode) {
        const std::optional<quint32> entryDate =
            m_writer.entryDosDateTime(ZipArchiveWriter::StoredName(path));
        if (entryDate && *entryDate != DosDateTime(info.st_mtime))
            sameName = ZipArchiveWriter::SameName::Replace;
    }
    try {
        m_writer.addFile(path, info, sameName);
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

void BackupArchive::AddFolderToArchive(const QByteArray &path)
{
    // A link to a folder is not entered, so it is no folder of the archive either.
    struct stat info = {};
    if (::lstat(path.constData(), &info) == 0)
        m_writer.addFolder(path, info);
}

void BackupArchive::CloseArchiveAtEndOfJob()
{
    m_writer.throwIfStopped();
    if (!m_writer.isOpen())
        return;
    m_writer.setEndOfJobMark(true);
    if (m_replaceInPlace)
        RemovePreviousArchive(m_writer.fileName());
    m_writer.close();
    m_writer.setEndOfJobMark(false);
}

void BackupArchive::CloseArchive()
{
    if (m_writer.stopRequested())
        m_writer.discard();
    else
        m_writer.close();
}

std::optional<DeflationOption> CheckedLevel(bool compression1, bool compression2, bool compression3)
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
