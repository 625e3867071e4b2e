#include "backup/HeadlessBackup.h"

#include <QFile>
#include <QFileInfo>

#include "backup/EventLoopLatency.h"
#include "backup/EventPump.h"
#include "backup/ItemRecords.h"
#include "backup/ScruteDossier.h"
#include "core/DataFolder.h"
#include "core/Failure.h"
#include "journal/JobRecorder.h"

namespace Backup {

HeadlessBackup::HeadlessBackup(Journal::RecordSink &rows, QTextStream &out, QTextStream &err)
    : m_rows(rows)
    , m_out(out)
    , m_err(err)
{
}

HeadlessBackup::Outcome HeadlessBackup::run(const Request &request)
{
    if (request.logging)
        Core::EnsureDataFolder();
    Journal::JobRecorder recorder(m_rows, [&request] { return request.logging; });
    BackupArchive archive;
    TScruteDossier scanner;
    int filesMissing = 0;
    QString item; // the file or entry being handled

    if (request.target == request.source || request.target == QStringLiteral("/")) {
        m_err << (request.target == request.source
                      ? "impossible de copier sur un même répertoire\n"
                      : "Vous devez sélectionner un répertoire ou un disque autre que /\n");
        return Outcome::Failed;
    }
    if (!QFileInfo(request.target).isDir()) {
        recorder.targetMissing(request.source, request.target);
        m_err << "Cible non présente " << request.target << '\n';
        return Outcome::Failed;
    }
    if (!QFileInfo(request.source).isDir()) {
        recorder.sourceMissing(request.source, request.target);
        m_err << "Source non présente " << request.source << '\n';
        return Outcome::Failed;
    }

    RecordArchiveItems(archive, recorder,
                       [&item](const QString &name) { item = QStringLiteral("Ajout de : ") + name; });
    ArchiveEvents &events = archive.writer().events;
    events.processItemFailure = [&, recorded = events.processItemFailure](
                                    const QString &name, ProcessType type, ErrorClass errorClass, int code) {
        if (errorClass != ErrorClass::Archive) {
            ++filesMissing;
            if (const std::optional<QString> message = ItemFailureMessage(errorClass, false))
                m_err << name << " : " << *message << '\n';
        }
        recorded(name, type, errorClass, code);
    };
    archive.onAddFailure = [&, recorded = archive.onAddFailure](const QString &path, const QString &message) {
        ++filesMissing;
        m_err << path << " : " << message << '\n';
        recorded(path, message);
    };
    RecordUnreadable(scanner, recorder);
    scanner.OnIllisible = [&, recorded = scanner.OnIllisible](TScruteDossier &sender, const QByteArray &path,
                                                              int error) {
        ++filesMissing;
        m_err << QFile::decodeName(path) << " : " << UnreadableMessage(error) << '\n';
        recorded(sender, path, error);
    };
    events.archiveItemProgress = [&item](const QString &name, int) {
        item = QStringLiteral("Compression de : ") + name;
    };
    // As the window does, pending events run between scanned entries and in
    // the archive and save progress handlers.
    events.archiveProgress = [](int) { LetPendingEventsRun(); };
    events.archiveSaveProgress = [](int) { LetPendingEventsRun(); };
    scanner.LetEventsRun = &LetPendingEventsRun;
    scanner.OnExecute = [&](TScruteDossier &s) {
        recorder.scanStarted();
        s.Dossier = request.source;
        s.Filtre = request.filter;
        s.SousDossier = request.subfolders;
        s.MaxPenetration = -1;
    };
    scanner.OnFichier = [&](TScruteDossier &, const QByteArray &path) {
        recorder.fileTreated();
        item = QFile::decodeName(path);
        archive.AddFileToArchive(path);
    };
    scanner.OnDossier = [&](TScruteDossier &sender, const QByteArray &path) {
        recorder.folderScanned();
        if (sender.SousDossier)
            archive.AddFolderToArchive(path);
    };
    scanner.OnFinExecute = [&](TScruteDossier &) { archive.CloseArchiveAtEndOfJob(); };

    const QString archivePath = request.target + QLatin1Char('/') + ZipArchiveName(request.source);
    EventLoopLatency latency;
    if (request.reportLatency)
        latency.start();
    // Every failure is recorded as the window records it, whatever its kind.
    const auto failed = [&](const QString &message, const QString &logged) {
        recorder.failed(logged, item, message, false);
        m_err << message << '\n';
        return Outcome::Failed;
    };
    try {
        archive.PrepareArchive(request.source, request.target, request.options);
        scanner.Execute();
    } catch (const Core::Failure &failure) {
        return failed(failure.message(), failure.loggedText());
    } catch (const std::exception &error) {
        const QString message = QString::fromLocal8Bit(error.what());
        return failed(message, message);
    } catch (...) {
        return failed(QStringLiteral("Erreur inconnue"), QStringLiteral("Erreur inconnue"));
    }
    recorder.backupDone(request.source, archivePath, request.filter, request.subfolders);
    const Journal::JobCounters &counters = recorder.counters();
    m_out << "Fichiers traités : " << counters.FilesTreated
          << ", Répertoires scannés : " << counters.FoldersScanned
          << ", Fichiers copiés : " << counters.FilesAdded << ", archive : " << archivePath << '\n';
    if (request.reportLatency) {
        latency.stop();
        m_out << "Retard maximal de la boucle d'événements : " << latency.worstLateness() << " ms\n";
    }
    return filesMissing > 0 ? Outcome::FilesMissing : Outcome::Done;
}

} // namespace Backup
