// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>

#include "alerts/ErrorAlerts.h"
#include "backup/BackupJob.h"
#include "backup/JobFailureHandler.h"
#include "core/FileSize.h"
#include "devices/DeviceList.h"
#include "journal/ListViews.h"
#include "journal/LogPurge.h"
#include "lang/LangFile.h"
#include "lang/LangStrings.h"
#include "lang/QtTranslations.h"
#include "network/NetworkConnections.h"
#include "platform/DataFolder.h"
#include "platform/Services.h"
#include "schedule/BackupQueue.h"
#include "schedule/ClockTick.h"
#include "schedule/QueueRunner.h"
#include "schedule/ScheduleEditor.h"
#include "settings/SvgEditIni.h"
#include "ui/Accessibility.h"
#include "ui/BackupStatus.h"
#include "ui/DesktopOpener.h"
#include "ui/EditorPage.h"
#include "ui/HeaderToolbar.h"
#include "ui/HistoryPage.h"
#include "ui/MessageLabelsPage.h"
#include "ui/OptionsPage.h"
#include "ui/PlanningPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/SecretsNotice.h"
#include "ui/SessionStartOption.h"
#include "ui/TrayIcon.h"
#include "ui/WindowMessages.h"

namespace Ui {

namespace {

QString balloonStyle()
{
    return QStringLiteral("QToolTip { border: 1px solid #7a7a7a; border-radius: 8px; padding: 6px;"
                          " background-color: #ffffe1; color: black; }");
}

} // namespace

TForm1::TForm1(Platform::Services &services, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_arguments(arguments)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kestrivane"));
    // Said by a screen reader when the window comes up (the accessibility bus gives no title otherwise).
    setAccessibleName(windowTitle());
    setMinimumSize(800, 600);
    resize(800, 600);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    buildFrame();
    bindDevices();

    // The store restores the controls once they all exist, before the window's own start-up steps.
    m_store = new Settings::SvgEditIni(
        this, [this] { return m_registry.controls(); }, *m_services.protection);
    m_store->switches.SauveComboBox = true;
    m_store->hookClose([this](QCloseEvent *event) { FormClose(event); });
    // An unreadable settings file is reported once the event loop runs (so that the end of the
    // session still ends the program while the report is on screen); the controls take what a
    // missing file gives.
    try {
        m_store->LireIni();
    } catch (const Core::Failure &failure) {
        QTimer::singleShot(0, this, [this, failure] { m_failures.report(failure); });
    }
    // Once the settings say which language the user chose: before the window is first painted, the
    // day's history is shown or any message of the start-up appears.
    settleLanguage();
    // The day's history so far, before anything of this run is added to it.
    m_failures.run([this] { TabSheet1->showLoggedRows(QDate::currentDate(), messageLabels()); });

    FormCreate();
    SyncToolbar();

    orderTabsByLayout(*centralWidget());
    nameControls(*this);

    const QString secrets = secretsNotice(m_store->unreadableSecrets(), m_services.protection->keyNotice());
    if (!secrets.isEmpty()) {
        QTimer::singleShot(0, this, [this, secrets] {
            m_services.dialogs->inform(this, QCoreApplication::applicationName(), secrets);
        });
    }
}

TForm1::~TForm1() = default;

Core::MessageLabels TForm1::messageLabels() const
{
    // Read when a message is shown, from the labels of the language in use.
    return Core::MessageLabels(
        [this](const QString &name) { return TabSheet7 ? TabSheet7->caption(name) : QString(); });
}

Core::Options TForm1::options() const
{
    Core::Options options = TabSheet9->options();
    options.archivePasswordUnreadable = m_store && m_store->secretUnreadable(QStringLiteral("mot_passe_zip"));
    return options;
}

Core::OptionsSource TForm1::optionsSource() const
{
    return [this] { return options(); };
}

QString TForm1::programFolder()
{
    return QCoreApplication::applicationDirPath();
}

void TForm1::FormCreate()
{
    m_firstRun = !QFile::exists(Settings::SvgEditIni::settingsFilePath());
    m_failures.run([this] {
        if (m_firstRun) {
            Timer2->stop();
            TabSheet9->firstRunDefaults();
            PageControl1->setCurrentWidget(TabSheet2);
        } else {
            Timer2->start();
        }
        // The device box came back from the settings: the target it shows is the editor's target.
        m_devices->dropStoredPlaceholder();
        TabSheet2->setTarget(m_devices->chosenTarget());
        m_devices->showPresence();
        Platform::ensureDataFolder();
        m_status->readLogs(Platform::DataFolder());
        TabSheet4->lines().lirefiche(true);
        m_network->LoadConnections();
        showIdleJob();
        m_purge->PurgeLogs();
        TabSheet10->clearDays();
        const Settings::IniFile settings(Settings::SvgEditIni::settingsFilePath());
        TabSheet9->settleMissingOptions(
            [this, &settings](const QString &name) { return settings.valueExists(objectName(), name); },
            m_firstRun);
        TabSheet4->lines().KnownScheduleSize = Core::FileSizeOf(TabSheet4->lines().filePath());
        applyHintStyle(TabSheet9->balloonHints());
        m_editor->RefreshEditor();
        m_sessionStart->settle(m_firstRun);
    });
    Timer3->start();
    m_clock->start();
    showBackupStatus();
    // Once the data folder and the schedule are made and the window shows.
    if (m_firstRun)
        QTimer::singleShot(0, this, m_failures.guard([this] { offerHelp(); }));
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm1::FormActivate()
{
    settleLanguage();
}

void TForm1::FormClose(QCloseEvent *event)
{
    m_store->EcrireIni();
    const Core::MessageLabels texts = messageLabels();
    const QString question = texts.text(WindowMessages::QuitQuestion).arg(windowTitle()) +
                             QStringLiteral("\n\n") + texts.text(WindowMessages::QuitWarning);
    // Only "Oui" ends the program. "Non", Escape and a box closed without an answer leave the window
    // as it was, shown or in the tray; "Réduire" is the command that sends it to the tray.
    const auto answer = m_services.dialogs->askYesNo(this, QCoreApplication::applicationName(), question);
    if (answer != Platform::Dialogs::Answer::Yes) {
        event->ignore();
        return;
    }
    event->accept();
    // The window may be hidden in the tray, where closing it would not end the event loop. exit()
    // rather than quit(), which would close every window again and ask a second time.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

bool TForm1::backupUnderWay() const
{
    return !m_job->idle() || !m_queue->isEmpty();
}

void TForm1::endWithoutQuestion()
{
    // A session's end allows a few seconds: a job under way stops at its next step, keeps the
    // previous archive as it was and records the stop; the program ends once it has unwound.
    m_job->StopJob();
    // The end of the session waits for no answer: a settings file that cannot be written is
    // only said on the standard error.
    try {
        m_store->EcrireIni();
    } catch (const Core::Failure &failure) {
        qWarning("Kestrivane: %s", qUtf8Printable(failure.message()));
    }
    // exit(), not quit(): quit() first offers every window a close, which would ask the question.
    QCoreApplication::exit(0);
}

void TForm1::MinimizeToTray()
{
    if (tray->available())
        hide();
    else
        showMinimized();
    m_store->EcrireIni();
}

void TForm1::ShowMainWindow()
{
    lookedAtBackups();
    show();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    Alerts::Devant(*this);
}

void TForm1::OpenHelp()
{
    Panel4->markHelp();
    // A page missing from the installation is replaced by the French one, which is always there.
    QString page = programFolder() + QLatin1Char('/') + Lang::helpPage(m_lang->LanguageName());
    if (!QFile::exists(page))
        page = programFolder() + QStringLiteral("/Kestrivane.html");
    m_opener->openFile(page);
}

void TForm1::offerHelp()
{
    if (const std::optional<QString> problem =
            m_opener->offerFile(programFolder() + QStringLiteral("/Kestrivane.html")))
        StatusBar1->showMessage(*problem);
}

void TForm1::startInTray()
{
    Timer2->stop();
    MinimizeToTray();
}

void TForm1::OpenProgramFolder()
{
    m_opener->showFolder(programFolder());
}

void TForm1::StartUpdater()
{
    // A missing Update program is not reported: the request is fire-and-forget.
    m_services.shell->startDetached(programFolder() + QStringLiteral("/Update"));
}

void TForm1::SyncToolbar()
{
    Panel4->markPage(PageControl1->currentIndex());
}

void TForm1::Timer2Timer()
{
    Timer2->stop();
    MinimizeToTray();
}

void TForm1::applyHintStyle(bool balloon)
{
    qApp->setStyleSheet(balloon ? balloonStyle() : QString());
}

} // namespace Ui
