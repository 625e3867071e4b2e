#include "backup/BackupArchive.h"

#include <QFileInfo>

#include "backup/DosDateTime.h"
#include "core/Failure.h"
#include "platform/DriveCapacity.h"

namespace Backup {

namespace {

// The folder for work files: TMPDIR, else /tmp.
QString temporaryFolder()
{
    const QString folder = qEnvironmentVariable("TMPDIR");
    return folder.isEmpty() ? QStringLiteral("/tmp") : folder;
}

} // namespace

QString ZipArchiveName(const QString &source)
{
    QString name = source;
    name.remove(QLatin1Char(':'));
    for (QChar &c : name) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\\') || c == QLatin1Char('/'))
            c = QLatin1Char('_');
    }
    return name + QStringLiteral(".zip");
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
    const QString archive = target + QLatin1Char('/') + ZipArchiveName(source);
    const QString workFolder = temporaryFolder();
    const qint64 capacity = m_capacity(target);
    // An archive that is not kept for updating is rebuilt, but stays on the
    // drive until the new one replaces it complete, so a failed backup does
    // not take the last good one with it.
    UpdateMode = options.updateFiles && capacity >= kUpdateMinimumCapacityMiB && QFileInfo::exists(archive);
    m_writer.open(archive,
                  UpdateMode ? ZipArchiveWriter::OpenMode::Existing : ZipArchiveWriter::OpenMode::Anew);
    m_writer.setTempDirectory(workFolder);
    ApplyCompressionOption(options.compression1, options.compression2, options.compression3);
    m_writer.setPassword(options.password);
}

void BackupArchive::AddFileToArchive(const QString &path)
{
    if (UpdateMode) {
        const QString storedName = ZipArchiveWriter::StoredName(path);
        const std::optional<quint32> entryDate = m_writer.entryDosDateTime(storedName);
        if (entryDate && *entryDate != DosDateTime(QFileInfo(path).lastModified()))
            m_writer.removeEntries(storedName);
    }
    try {
        m_writer.addFile(path);
    } catch (const Core::Failure &failure) {
        if (onAddFailure)
            onAddFailure(path, failure.message());
    } catch (const std::exception &error) {
        if (onAddFailure)
            onAddFailure(path, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        if (onAddFailure)
            onAddFailure(path, QStringLiteral("Erreur inconnue"));
    }
}

void BackupArchive::CloseArchiveAtEndOfJob()
{
    if (!m_writer.isOpen())
        return;
    m_writer.setEndOfJobMark(true);
    m_writer.close();
    m_writer.setEndOfJobMark(false);
}

void BackupArchive::CloseArchive()
{
    m_writer.close();
}

void BackupArchive::ApplyCompressionOption(bool compression1, bool compression2, bool compression3)
{
    if (compression1)
        m_writer.setDeflationOption(DeflationOption::Normal);
    if (compression2)
        m_writer.setDeflationOption(DeflationOption::Fast);
    if (compression3)
        m_writer.setDeflationOption(DeflationOption::SuperFast);
}

} // namespace Backup
