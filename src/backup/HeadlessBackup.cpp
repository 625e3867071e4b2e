#include "backup/HeadlessBackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "backup/EventLoopLatency.h"
#include "backup/ScruteDossier.h"
#include "core/Failure.h"
#include "journal/FileRecords.h"

namespace Backup {

namespace {

// Copied-files rows as tab-separated text: image, N°, Source, Informations, code.
class PrintedRows final : public Journal::RecordSink
{
public:
    explicit PrintedRows(QTextStream &out)
        : m_out(out)
    {
    }
    void addHistoryRow(const Journal::HistoryRow &) override {}
    void addCopiedFileRow(const Journal::CopiedFileRow &row) override
    {
        m_out << row.image << '\t' << row.number << '\t' << row.source << '\t' << row.information << '\t'
              << row.code << '\n';
        m_out.flush();
    }

private:
    QTextStream &m_out;
};

} // namespace

HeadlessBackup::HeadlessBackup(QTextStream &out, QTextStream &err)
    : m_out(out)
    , m_err(err)
{
}

HeadlessBackup::Outcome HeadlessBackup::run(const Request &request)
{
    if (request.target == request.source) {
        m_err << "impossible de copier sur un même répertoire\n";
        return Outcome::Failed;
    }
    if (!QFileInfo(request.target).isDir()) {
        m_err << "Cible non présente " << request.target << '\n';
        return Outcome::Failed;
    }
    if (!QFileInfo(request.source).isDir()) {
        m_err << "Source non présente " << request.source << '\n';
        return Outcome::Failed;
    }

    PrintedRows rows(m_out);
    Journal::FileRecords records(rows, [] { return false; });
    BackupArchive archive;
    TScruteDossier scanner;
    int filesTreated = 0;
    int foldersScanned = 0;
    int filesAdded = 0;
    int filesMissing = 0;

    ArchiveEvents &events = archive.writer().events;
    events.confirmProcessItem = [&](const QString &name, ProcessType type) {
        if (type != ProcessType::Add)
            return;
        ++filesAdded;
        records.lisstajoutqv(QString::number(filesAdded), QStringLiteral("7"), QString(), QString(), name);
    };
    events.processItemFailure = [&](const QString &name, ProcessType, ErrorClass errorClass, int code) {
        if (errorClass != ErrorClass::Archive)
            ++filesMissing;
        if (const std::optional<QString> message = ItemFailureMessage(errorClass, archive.UpdateMode))
            records.lisstajoutqv(QString::number(filesAdded), QStringLiteral("6"), QString::number(code),
                                 *message, name);
    };
    // The window lets pending events run between scanned entries and in the
    // archive and save progress handlers.
    const auto letEventsRun = [] { QCoreApplication::processEvents(); };
    events.archiveProgress = [&](int) { letEventsRun(); };
    events.archiveSaveProgress = [&](int) { letEventsRun(); };
    scanner.LetEventsRun = letEventsRun;
    archive.onAddFailure = [&](const QString &path, const QString &message) {
        ++filesMissing;
        records.lisstajoutqv(QString::number(filesAdded), QStringLiteral("6"), QString(), message, path);
    };
    scanner.OnExecute = [&](TScruteDossier &s) {
        s.Dossier = request.source;
        s.Filtre = request.filter;
        s.SousDossier = request.subfolders;
        s.MaxPenetration = -1;
    };
    scanner.OnFichier = [&](TScruteDossier &, const QString &path) {
        ++filesTreated;
        archive.AddFileToArchive(path);
    };
    scanner.OnDossier = [&](TScruteDossier &, const QString &) { ++foldersScanned; };
    scanner.OnFinExecute = [&](TScruteDossier &) { archive.CloseArchiveAtEndOfJob(); };

    const QString archivePath = request.target + QLatin1Char('/') + ZipArchiveName(request.source);
    EventLoopLatency latency;
    if (request.reportLatency)
        latency.start();
    try {
        archive.PrepareArchive(request.source, request.target, request.options);
        scanner.Execute();
    } catch (const Core::Failure &failure) {
        m_err << failure.message() << '\n';
        return Outcome::Failed;
    }
    m_out << "Fichiers traités : " << filesTreated << ", Répertoires scannés : " << foldersScanned
          << ", Fichiers copiés : " << filesAdded << ", archive : " << archivePath << '\n';
    if (request.reportLatency) {
        latency.stop();
        m_out << "Retard maximal de la boucle d'événements : " << latency.worstLateness() << " ms\n";
    }
    return filesMissing > 0 ? Outcome::FilesMissing : Outcome::Done;
}

} // namespace Backup
