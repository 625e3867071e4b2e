#include "backup/BackupJob.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTime>
#include <QTreeWidget>

#include "alerts/ErrorAlerts.h"
#include "devices/DriveDesignation.h"
#include "journal/ListViews.h"
#include "journal/LogFile.h"
#include "journal/LogLines.h"
#include "network/NetworkPreflight.h"
#include "network/SharePath.h"
#include "platform/Dialogs.h"

namespace Backup {

namespace {

const QString kIdle = QStringLiteral("true");
const QString kRunning = QStringLiteral("false");
// The system drive, which never receives a backup.
const QString kSystemDrive = QStringLiteral("/");

// A network folder exists where its share is mounted.
bool folderExists(const QString &folder)
{
    const QString local = Network::LocalFolder(folder);
    return !local.isEmpty() && QFileInfo(local).isDir();
}

void letEventsRun()
{
    QCoreApplication::processEvents();
}

void setBar(QProgressBar *bar, int percent)
{
    if (bar)
        bar->setValue(percent);
}

} // namespace

BackupJob::BackupJob(JobControls controls, JobServices services)
    : m_controls(std::move(controls))
    , m_services(std::move(services))
    , m_records(m_services.rows, [this] { return m_controls.options.CheckBox_12->isChecked(); })
    , m_archive(m_services.capacity)
{
    wireScanner();
    wireArchive();
}

bool BackupJob::idle() const
{
    return !m_launching && m_controls.current.Edit12->text() == kIdle;
}

void BackupJob::setIdle(bool idle)
{
    m_controls.current.Edit12->setText(idle ? kIdle : kRunning);
}

QString BackupJob::source() const
{
    return m_controls.current.Edit3->text();
}

QString BackupJob::target() const
{
    return m_controls.current.Edit4->text();
}

void BackupJob::inform(const QString &text)
{
    m_services.dialogs.inform(m_services.dialogParent, QCoreApplication::applicationName(), text);
}

void BackupJob::writeLog(const QString &line)
{
    if (m_controls.options.CheckBox_12->isChecked())
        Journal::WriteLogLine(line);
}

void BackupJob::disableLineCommands()
{
    for (QAbstractButton *command : m_controls.indicators.lineCommands)
        command->setEnabled(false);
}

void BackupJob::showStopCommands(bool running)
{
    const JobIndicators &shown = m_controls.indicators;
    shown.JvXPBar6->setVisible(running);
    shown.JvXPBar3->setVisible(!running);
    shown.SpeedButton9->setEnabled(running);
}

void BackupJob::setPanel(int index, const QString &text)
{
    m_controls.indicators.statusPanels.at(index)->setText(text);
}

bool BackupJob::refusedFolders(const QString &source, const QString &target)
{
    if (target == kSystemDrive) {
        inform(m_controls.labels.Label45->text());
        return true;
    }
    if (target == source) {
        inform(m_controls.labels.Label44->text());
        return true;
    }
    return false;
}

void BackupJob::StartJob()
{
    if (target() == source()) {
        inform(m_controls.labels.Label44->text());
        return;
    }
    if (target() == kSystemDrive) {
        inform(m_controls.labels.Label45->text());
        return;
    }
    if (idle())
        LaunchJob();
}

bool BackupJob::takeEditorFolders()
{
    if (!idle()) {
        inform(m_controls.labels.Label46->text());
        return false;
    }
    const EditorFields &editor = m_controls.editor;
    m_controls.current.Edit4->setText(Devices::DriveFolder(editor.Edit14->text()));
    m_controls.current.Edit3->setText(editor.Edit13->text());
    return true;
}

void BackupJob::RunEditorBackup()
{
    if (!takeEditorFolders())
        return;
    const EditorFields &editor = m_controls.editor;
    CurrentJob &job = m_controls.current;
    job.Edit2->setText(editor.Edit15->text());
    job.CheckBox1->setChecked(editor.CheckBox10->isChecked());
    if (!refusedFolders(source(), target()))
        LaunchJob();
}

void BackupJob::RunSelectedLine()
{
    if (!takeEditorFolders())
        return;
    if (!folderExists(source())) {
        inform(QStringLiteral("source non présente ") + source());
        disableLineCommands();
        return;
    }
    if (!folderExists(target())) {
        inform(QStringLiteral("cible non présente ") + target());
        disableLineCommands();
        return;
    }
    m_controls.current.Edit2->setText(m_controls.editor.Edit15->text());
    m_controls.current.CheckBox1->setChecked(m_controls.editor.CheckBox10->isChecked());
    if (!refusedFolders(source(), target()))
        LaunchJob();
}

void BackupJob::reconnectIfUnreachable(const QString &folder)
{
    const QString host = Network::NetworkHostOf(folder);
    if (host.isEmpty() || m_services.network.NetworkFolderReachable(folder))
        return;
    m_controls.indicators.Edit23->setText(host);
    m_services.network.ReconnectServer(folder);
}

void BackupJob::LaunchJob()
{
    // The checks may wait for a network computer and let events run while
    // the idle flag still reads "true": no other job starts meanwhile.
    m_launching = true;
    const auto done = qScopeGuard([this] { m_launching = false; });
    reconnectIfUnreachable(target());
    reconnectIfUnreachable(source());
    if (!folderExists(target())) {
        missingFolder(QStringLiteral("Cible non présente ") + target(), true);
        return;
    }
    if (!folderExists(source())) {
        missingFolder(QStringLiteral("Source non présente ") + source(), false);
        return;
    }
    // The archive is named after the source as written, and goes where the target's share is mounted.
    m_archive.PrepareArchive(source(), Network::LocalFolder(target()), archiveOptions());
    m_scanner.Dossier = Network::LocalFolder(source());
    m_scanner.Execute();
}

void BackupJob::missingFolder(const QString &message, bool targetMissing)
{
    m_services.alerts.RaiseErrorAlerts(message);
    const QTime now = QTime::currentTime();
    if (targetMissing) {
        m_services.rows.addHistoryRow(Journal::HistoryRows::TargetMissing(now, source(), target()));
        writeLog(Journal::LogLines::TargetMissing(now, source(), target()));
    } else {
        m_services.rows.addHistoryRow(Journal::HistoryRows::SourceMissing(now, source(), target()));
        writeLog(Journal::LogLines::SourceMissing(now, source(), target()));
    }
    setIdle(true);
}

ArchiveOptions BackupJob::archiveOptions() const
{
    const JobOptions &options = m_controls.options;
    return {options.CheckBox_jour->isChecked(), options.compression_1->isChecked(),
            options.compression_2->isChecked(), options.compression_3->isChecked(),
            options.mot_passe_zip->text()};
}

void BackupJob::StopJob()
{
    m_scanner.Arret = true;
    m_archive.CloseArchive();
}

void BackupJob::wireScanner()
{
    m_scanner.OnExecute = [this](TScruteDossier &) { ScruteDossier1Execute(); };
    m_scanner.OnDossier = [this](TScruteDossier &, const QString &) { ScruteDossier1Dossier(); };
    m_scanner.OnFichier = [this](TScruteDossier &, const QString &path) { ScruteDossier1Fichier(path); };
    m_scanner.OnFinExecute = [this](TScruteDossier &) { ScruteDossier1FinExecute(); };
    m_scanner.LetEventsRun = &letEventsRun;
}

void BackupJob::ScruteDossier1Execute()
{
    JobIndicators &shown = m_controls.indicators;
    setPanel(2, QString());
    shown.Edit24->setText(QStringLiteral("0"));
    showStopCommands(true);
    Journal::SpeedButton13Click(shown.ListView3);
    FilesTreated = 0;
    FilesAdded = 0;
    FoldersScanned = 0;
    setPanel(1, m_controls.labels.Label21->text() + QStringLiteral(" : 0"));
    m_controls.tray.setHint(shown.GroupBox4->title() + QLatin1Char('\n') + source() +
                            QStringLiteral(" vers ") + target());
    m_controls.tray.setAnimated(true);
    setIdle(false);
    m_scanner.Dossier = Network::LocalFolder(source());
    m_scanner.Filtre = m_controls.current.Edit2->text();
    m_scanner.SousDossier = m_controls.current.CheckBox1->isChecked();
    m_scanner.MaxPenetration = -1;
}

void BackupJob::ScruteDossier1Dossier()
{
    ++FoldersScanned;
    setPanel(1, m_controls.labels.Label21->text() + QStringLiteral(" : ") + QString::number(FoldersScanned));
    letEventsRun();
}

void BackupJob::ScruteDossier1Fichier(const QString &path)
{
    // A stop is honoured at once: files the scanner still reports are left out.
    if (m_scanner.Arret)
        return;
    ++FilesTreated;
    setPanel(0, m_controls.labels.Label19->text() + QStringLiteral(" : ") + QString::number(FilesTreated));
    m_controls.indicators.Label5->setText(path);
    if (m_controls.prompt.Label5)
        m_controls.prompt.Label5->setText(QFileInfo(path).fileName());
    m_archive.AddFileToArchive(path);
    letEventsRun();
}

void BackupJob::ScruteDossier1FinExecute()
{
    m_archive.CloseArchiveAtEndOfJob();
    showStopCommands(false);

    CurrentJob &job = m_controls.current;
    const LastJob &last = m_controls.last;
    const bool subfolders = job.CheckBox1->isChecked();
    last.Edit17->setText(target());
    last.Edit16->setText(source());
    last.Edit18->setText(job.Edit2->text());
    last.CheckBox11->setChecked(subfolders);

    const QTime now = QTime::currentTime();
    const QString archivePath = target() + QLatin1Char('/') + ZipArchiveName(source());
    m_services.rows.addHistoryRow(
        Journal::HistoryRows::BackupDone(now, source(), archivePath, job.Edit2->text(), subfolders));
    writeLog(Journal::LogLines::BackupDone(now, source(), archivePath, job.Edit2->text(), subfolders));

    job.Edit3->clear();
    job.Edit4->clear();
    job.Edit2->clear();
    job.CheckBox1->setChecked(false);
    setIdle(true);
    m_archive.UpdateMode = false;
    m_controls.indicators.Label5->clear();
    if (m_controls.prompt.Label5)
        m_controls.prompt.Label5->clear();
    disableLineCommands();
    m_controls.tray.setAnimated(false);
    m_controls.tray.setHint(QStringLiteral("Kestrivane"));
    setBar(m_controls.prompt.ProgressBar1, 0);
    setBar(m_controls.prompt.ProgressBar2, 0);
    RetryUsed = false;
}

void BackupJob::wireArchive()
{
    ArchiveEvents &events = m_archive.writer().events;
    events.confirmProcessItem = [this](const QString &name, ProcessType type) {
        if (type != ProcessType::Add)
            return;
        m_controls.indicators.Label5->setText(QStringLiteral("Ajout de : ") + name);
        ++FilesAdded;
        setPanel(2, m_controls.labels.Label20->text() + QStringLiteral(" : ") + QString::number(FilesAdded));
        m_records.lisstajoutqv(QString::number(FilesAdded), QStringLiteral("7"), QString(), QString(), name);
    };
    events.processItemFailure = [this](const QString &name, ProcessType, ErrorClass errorClass, int code) {
        if (const std::optional<QString> message = ItemFailureMessage(errorClass, m_archive.UpdateMode))
            m_records.lisstajoutqv(QString::number(FilesAdded), QStringLiteral("6"), QString::number(code),
                                   *message, name);
    };
    events.archiveItemProgress = [this](const QString &name, int percent) {
        JobIndicators &shown = m_controls.indicators;
        // Once items are compressed the archive is being written: too late to stop.
        shown.JvXPBar6->hide();
        shown.SpeedButton9->setEnabled(false);
        shown.Label5->setText(QStringLiteral("Compression de : ") + name);
        setBar(shown.AbMeter2, percent);
        setBar(m_controls.prompt.ProgressBar2, percent);
        if (m_controls.prompt.Label5)
            m_controls.prompt.Label5->setText(QStringLiteral("Compression ") + QString::number(percent));
    };
    events.archiveProgress = [this](int percent) {
        setBar(m_controls.indicators.AbMeter1, percent);
        setBar(m_controls.prompt.ProgressBar1, percent);
        letEventsRun();
    };
    events.archiveSaveProgress = [this](int percent) {
        m_controls.indicators.Edit24->setText(QString::number(percent));
        setBar(m_controls.indicators.AbMeter2, percent);
        letEventsRun();
    };
    m_archive.onAddFailure = [this](const QString &path, const QString &message) {
        m_records.lisstajoutqv(QString::number(FilesAdded), QStringLiteral("6"), QString(), message, path);
    };
}

} // namespace Backup
