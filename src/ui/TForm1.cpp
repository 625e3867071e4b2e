// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm1.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "alerts/AlertMessages.h"
#include "alerts/ErrorAlerts.h"
#include "backup/BackupJob.h"
#include "backup/JobFailureHandler.h"
#include "backup/JobMessages.h"
#include "backup/JobState.h"
#include "backup/ProgressMessages.h"
#include "backup/ShownFailure.h"
#include "core/DataFolder.h"
#include "core/FileSize.h"
#include "devices/DeviceList.h"
#include "devices/DeviceMessages.h"
#include "devices/DriveDesignation.h"
#include "journal/ListViews.h"
#include "journal/LogFile.h"
#include "journal/LogLines.h"
#include "journal/LogPurge.h"
#include "journal/Rows.h"
#include "journal/ShownRows.h"
#include "lang/LangFile.h"
#include "lang/LangStrings.h"
#include "lang/QtTranslations.h"
#include "network/NetworkConnections.h"
#include "network/NetworkMessages.h"
#include "platform/DriveCapacity.h"
#include "platform/Services.h"
#include "schedule/BackupQueue.h"
#include "schedule/ClockMessages.h"
#include "schedule/ClockTick.h"
#include "schedule/EditorMessages.h"
#include "schedule/NextPlanned.h"
#include "schedule/QueueRunner.h"
#include "schedule/ScheduleEditor.h"
#include "schedule/ScheduleLine.h"
#include "settings/MaskEdit.h"
#include "settings/SvgEditIni.h"
#include "ui/Accessibility.h"
#include "ui/ArchiveActions.h"
#include "ui/BackupStatus.h"
#include "ui/CopiedFilesPage.h"
#include "ui/DesktopOpener.h"
#include "ui/EditorPage.h"
#include "ui/GradientPanel.h"
#include "ui/HeaderToolbar.h"
#include "ui/HistoryPage.h"
#include "ui/Icons.h"
#include "ui/MainMenu.h"
#include "ui/MessageLabelsPage.h"
#include "ui/NetworkNeighbourhood.h"
#include "ui/NetworkPage.h"
#include "ui/OpenerMessages.h"
#include "ui/OptionsPage.h"
#include "ui/PageMenu.h"
#include "ui/PlanningHelpPage.h"
#include "ui/PlanningPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/SecretsNotice.h"
#include "ui/SessionStartOption.h"
#include "ui/SourceFolderPicker.h"
#include "ui/StatusLabelsPage.h"
#include "ui/StatusMessages.h"
#include "ui/TAboutBox.h"
#include "ui/TForm2.h"
#include "ui/TForm4.h"
#include "ui/TaskPaneBar.h"
#include "ui/TrayIcon.h"
#include "ui/WindowMessages.h"
#include "ui/restore/RestoreMessages.h"
#include "ui/restore/RestorePage.h"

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

    const QString secrets = SecretsNotice(m_store->unreadableSecrets(), m_services.protection->keyNotice());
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

void TForm1::buildFrame()
{
    m_opener = std::make_unique<DesktopOpener>(*m_services.shell, *m_services.dialogs, this, messageLabels());
    Edit_20 = m_registry.make<QLineEdit>(this, QStringLiteral("Edit_20"));
    Edit_20->hide();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    menus = new MainMenu(*this);
    Panel4 = m_registry.make<HeaderToolbar>(central, QStringLiteral("Panel4"), m_registry);
    layout->addWidget(Panel4);
    new PageMenu(*menus->Affichage1, Panel4->pageButtons());

    PageControl1 = m_registry.make<QStackedWidget>(central, QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    buildPages();

    Panel3 = m_registry.make<QWidget>(central, QStringLiteral("Panel3"));
    auto *progress = new QVBoxLayout(Panel3);
    AbMeter1 = m_registry.make<QProgressBar>(Panel3, QStringLiteral("AbMeter1"));
    AbMeter2 = m_registry.make<QProgressBar>(Panel3, QStringLiteral("AbMeter2"));
    Label5 = m_registry.make<QLabel>(Panel3, QStringLiteral("Label5"));
    // Written by the job only: no caption for the language file.
    progressText = new QLabel(Panel3);
    progressText->setObjectName(QStringLiteral("progressText"));
    // Side by side, each with its percentage, so the pages above keep their height at 600 pixels.
    auto *meters = new QHBoxLayout;
    for (QProgressBar *meter : {AbMeter1, AbMeter2}) {
        meter->setAlignment(Qt::AlignCenter);
        meter->setMaximumHeight(16);
        meters->addWidget(meter);
    }
    meters->addWidget(progressText, 1);
    progress->addLayout(meters);
    progress->addWidget(Label5);
    progress->setContentsMargins(9, 4, 9, 4);
    progress->setSpacing(3);
    QPalette lime = AbMeter1->palette();
    lime.setColor(QPalette::Highlight, QColor(0x32, 0xcd, 0x32));
    AbMeter1->setPalette(lime);
    layout->addWidget(Panel3);

    Panel1 =
        m_registry.make<GradientPanel>(central, QStringLiteral("Panel1"), QPalette::Button, QPalette::Window);
    auto *bottom = new QHBoxLayout(Panel1);
    bottom->setContentsMargins(6, 3, 6, 3);
    SpeedButton8 = m_registry.make<QToolButton>(Panel1, QStringLiteral("SpeedButton8"));
    SpeedButton8->setText(QStringLiteral("Réduire"));
    SpeedButton8->setToolTip(QStringLiteral("Réduire l'application à côté de l'heure"));
    SpeedButton8->setIcon(Icons::named(QStringLiteral("minimize")));
    SpeedButton9 = m_registry.make<QToolButton>(Panel1, QStringLiteral("SpeedButton9"));
    SpeedButton9->setText(QStringLiteral("Arrêter la sauvegarde"));
    SpeedButton9->setToolTip(QStringLiteral("Arrêter la sauvegarde en cours"));
    SpeedButton9->setIcon(Icons::named(QStringLiteral("stop")));
    SpeedButton9->setEnabled(false);
    SpeedButton10 = m_registry.make<QToolButton>(Panel1, QStringLiteral("SpeedButton10"));
    SpeedButton10->setText(QStringLiteral("Quitter"));
    SpeedButton10->setIcon(Icons::named(QStringLiteral("quit")));
    for (QToolButton *button : {SpeedButton8, SpeedButton9, SpeedButton10}) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(20, 20));
        button->setAutoRaise(true);
    }
    bottom->addWidget(SpeedButton8);
    bottom->addWidget(SpeedButton9);
    bottom->addStretch();
    bottom->addWidget(SpeedButton10);
    layout->addWidget(Panel1);

    StatusBar1 = m_registry.make<QStatusBar>(this, QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    // Shares of the width rather than fixed widths: at 800 pixels each panel holds its counter's text
    // ("Répertoires scannés : 12345"), the third one too.
    for (const int share : {3, 3, 2}) {
        auto *panel = new QLabel(StatusBar1);
        panel->setMinimumWidth(50);
        panel->setAlignment(share == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        StatusBar1->addWidget(panel, share);
        statusPanels.append(panel);
    }

    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    Timer2->setSingleShot(true);
    Timer3 = new QTimer(this);
    Timer3->setInterval(6000);
    connect(Timer2, &QTimer::timeout, this, m_failures.guard([this] { Timer2Timer(); }));
    connect(Timer3, &QTimer::timeout, this, m_failures.guard([this] { Timer3Timer(); }));

    tray = new TrayIcon(Icons::program(), this);
    setWindowIcon(Icons::program());
    AboutBox = new TAboutBox(*m_services.shell, this);
    Form2 = new TForm2(*m_services.dialogs, m_failures, this);
    m_purge = std::make_unique<Journal::LogPurge>(
        Journal::LogPurge::Settings{optionsSource(), [] { QCoreApplication::processEvents(); }});
    sourcePicker = new SourceFolderPicker(*TabSheet2->Edit13, *TabSheet2->SpeedButton2, *TabSheet2->JvXPBar4,
                                          *m_services.dialogs, m_failures, messageLabels(), this);
    buildJob();
    buildClock();
    buildLanguage();
    connectCommands();
}

void TForm1::buildLanguage()
{
    Lang::LangControls controls;
    controls.ListView1 = TabSheet1->ListView1;
    controls.ListView2 = TabSheet4->ListView2;
    controls.controls = [this] { return m_registry.controls(); };
    controls.menuBar = menuBar();
    controls.captionsChanged = [this] {
        showWindowTexts();
        Panel4->fitCaptions();
        nameControls(*this);
        m_editor->RefreshEditor();
        TabSheet10Show();
    };
    // The program folder of an installed program is not the user's to write: exports go to the data folder.
    m_lang = std::make_unique<Lang::LangStrings>(std::move(controls), Lang::LangFile::installed(),
                                                 Core::DataFolder());
    m_qtTexts = std::make_unique<Lang::QtTranslations>();
}

void TForm1::buildJob()
{
    m_status = std::make_unique<BackupStatus>(messageLabels());
    m_rows = std::make_unique<Journal::ListViewsSink>(
        *Journal::RowsOf(TabSheet1->ListView1), *Journal::RowsOf(TabSheet8->ListView3), messageLabels());
    OptionsPage &options = *TabSheet9;
    m_sessionStart = new SessionStartOption(
        options.CheckBoxSession, programFolder() + QStringLiteral("/Kestrivane"), *m_services.dialogs, this);
    m_alerts = std::make_unique<Alerts::OptionAlerts>(
        Alerts::AlertControls{options.on_equeued, options.Button34},
        Alerts::AlertServices{*m_services.sound, *m_services.dialogs, *m_services.notifier, this,
                              [this] { return tray->available(); }, messageLabels(), *m_rows,
                              optionsSource()});
    // A failed reconnection leaves the job to its checks, which then find the folder missing.
    m_network = std::make_unique<Network::NetworkConnections>(
        Network::ConnectionControls{TabSheet6->Edit19, TabSheet6->MaskEdit1, TabSheet6->MaskEdit2,
                                    TabSheet6->Edit22, TabSheet6->ListBox2, TabSheet6->Button21},
        Network::ConnectionServices{
            *m_services.protection, *m_services.shares, *m_services.dialogs, this, *m_alerts, *m_rows,
            [this](int milliseconds) { m_services.pause->wait(std::chrono::milliseconds(milliseconds)); },
            messageLabels(), optionsSource()});

    Backup::JobControls controls;
    controls.current = {TabSheet1->Edit3, TabSheet1->Edit4, TabSheet1->Edit2, TabSheet1->CheckBox1,
                        TabSheet1->Edit12};
    controls.last = {TabSheet1->Edit16, TabSheet1->Edit17, TabSheet1->Edit18, TabSheet1->CheckBox11};
    controls.options = optionsSource();
    const auto status = [this](const char *name) { return TabSheet5->label(QString::fromLatin1(name)); };
    controls.texts = messageLabels();
    controls.labels = {status("Label19"),  status("Label20"),  status("Label21"),
                       TabSheet7->Label44, TabSheet7->Label45, TabSheet7->Label46};
    Backup::JobIndicators &shown = controls.indicators;
    shown.GroupBox4 = TabSheet1->GroupBox4;
    shown.statusPanels = statusPanels;
    shown.Label5 = Label5;
    shown.Edit24 = TabSheet1->Edit24;
    shown.AbMeter1 = AbMeter1;
    shown.AbMeter2 = AbMeter2;
    shown.progressText = progressText;
    shown.JvXPBar3 = TabSheet2->JvXPBar3;
    shown.JvXPBar6 = TabSheet2->JvXPBar6;
    shown.SpeedButton9 = SpeedButton9;
    shown.lineCommands = {TabSheet4->Button29,     TabSheet4->Button30,     TabSheet4->Button8,
                          TabSheet4->SpeedButton4, TabSheet4->SpeedButton5, TabSheet4->SpeedButton6};
    shown.lineSelected = [this] { return TabSheet4->lines().selectedLine().has_value(); };
    shown.ListView3 = TabSheet8->ListView3;
    controls.tray = {[this](const QString &hint) {
                         if (hint.isEmpty())
                             showBackupStatus();
                         else
                             tray->setHint(hint);
                     },
                     [this](bool animated) { tray->setAnimated(animated); }};
    // A device's line runs only while that very device is mounted at its folder.
    const auto devicePresent = [&volumes = *m_services.volumes](const QString &entry) {
        const QList<Platform::VolumeArrival> mounted = volumes.mountedVolumes();
        return std::any_of(mounted.cbegin(), mounted.cend(), [&entry](const Platform::VolumeArrival &volume) {
            return Devices::DeviceList::DeviceEntry(volume) == entry;
        });
    };
    m_job = std::make_unique<Backup::BackupJob>(
        controls, Backup::JobServices{*m_services.dialogs, this, *m_rows, *m_alerts, *m_network,
                                      &Platform::espacedisk, devicePresent});

    m_queue = std::make_unique<Schedule::BackupQueue>(TabSheet1->ListBox3);
    m_failureHandler = std::make_unique<Backup::JobFailureHandler>(
        *m_job, Backup::FailureLinks{optionsSource(), messageLabels()}, *m_alerts, *m_queue,
        *m_services.pause);
    m_failures.setHandler([this](const Core::Failure &failure) {
        m_failureHandler->ApplicationEvents1Exception(failure);
        m_alerts->NotifyFailure(Backup::ShownFailure(failure.message(), messageLabels()));
    });
    m_job->setFailureHandler([this](const Core::Failure &failure, const Backup::InterruptedJob &job) {
        m_failureHandler->jobFailed(failure, job);
        m_alerts->NotifyFailure(Backup::ShownFailure(failure.message(), messageLabels()));
    });

    m_runner = std::make_unique<Schedule::QueueRunner>(
        *m_queue,
        // No job starts while a connection test waits.
        [this] { return m_job->idle() && !m_network->busy(); },
        [this](const Schedule::BackupRequest &request) { m_job->StartJob(request); }, *m_services.pause);
}

void TForm1::buildClock()
{
    Schedule::ClockLinks links;
    links.options = optionsSource();
    links.RefreshSchedule = [this] { TabSheet4->lines().RefreshSchedule(); };
    links.lines = [this] { return TabSheet4->lines().loadedLines(); };
    links.queued = [this](const Schedule::BackupRequest &request) { return m_queue->contains(request); };
    links.enqueue = [this](const Schedule::BackupRequest &request) { m_queue->append(request); };
    links.jobIdle = [this] { return m_job->idle(); };
    links.alerts = m_alerts.get();
    links.rows = m_rows.get();
    links.messages = messageLabels();
    links.missed = [this](const QString &source, const QString &folder, const QDateTime &when) {
        m_status->plannedMissed(source, folder, when);
        backupsChanged();
    };
    m_clock = std::make_unique<Schedule::ClockTick>(*Timer1, std::move(links),
                                                    [this] { return m_services.clock->now(); });
    connect(Timer1, &QTimer::timeout, this, m_failures.guard([this] {
        m_clock->Timer1Timer();
        // The next planned time moves on with the clock.
        if (m_job->idle())
            showBackupStatus();
    }));
}

void TForm1::connectCommands()
{
    const auto command = [this](auto *sender, auto signal, auto work) {
        connect(sender, signal, this, m_failures.guard(work));
    };
    command(tray, &TrayIcon::showRequested, [this] { ShowMainWindow(); });
    command(tray, &TrayIcon::minimizeRequested, [this] { MinimizeToTray(); });
    connect(tray, &TrayIcon::quitRequested, this, &TForm1::close);
    command(SpeedButton8, &QToolButton::clicked, [this] { MinimizeToTray(); });
    connect(SpeedButton10, &QToolButton::clicked, this, &TForm1::close);

    // Every toolbar click colours its own button first.
    for (QToolButton *button : Panel4->buttons())
        command(button, &QToolButton::clicked, [this, button] { Panel4->mark(button); });
    command(Panel4->JvTransparentButton3, &QToolButton::clicked, [this] {
        showPage(TabSheet1);
        lookedAtBackups();
    });
    command(Panel4->JvTransparentButton2, &QToolButton::clicked, [this] { showPage(TabSheet2); });
    command(Panel4->JvTransparentButton4, &QToolButton::clicked, [this] { showPage(TabSheet4); });
    command(Panel4->JvTransparentButton1, &QToolButton::clicked, [this] { showPage(TabSheet6); });
    command(Panel4->JvTransparentButton6, &QToolButton::clicked, [this] { showPage(TabSheet8); });
    command(Panel4->JvTransparentButton5, &QToolButton::clicked, [this] {
        showPage(TabSheet9);
        TabSheet9->ScrollBox3->setFocus(Qt::OtherFocusReason);
    });
    command(Panel4->JvTransparentButton8, &QToolButton::clicked, [this] { OpenHelp(); });
    command(Panel4->JvTransparentButton7, &QToolButton::clicked, [this] { StartUpdater(); });

    command(menus->OuvrirledossierBrassenlode1, &QAction::triggered, [this] { OpenProgramFolder(); });
    command(menus->Rduire2, &QAction::triggered, [this] { MinimizeToTray(); });
    connect(menus->Quitter1, &QAction::triggered, this, &TForm1::close);
    command(menus->Voirfichiersjournaux1, &QAction::triggered,
            [this] { Form2->Voirfichiersjournaux1Click(); });
    command(menus->Viderlhistoriquedessauvegardes1, &QAction::triggered, [this] {
        // A slip of the keyboard must not wipe the day's history.
        if (m_services.dialogs->askYesNo(this, QCoreApplication::applicationName(),
                                         messageLabels().text(WindowMessages::ClearHistoryQuestion)) ==
            Platform::Dialogs::Answer::Yes)
            TabSheet1->clearShown();
    });
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(TabSheet1->SpeedButton7),
                                    static_cast<QAbstractButton *>(TabSheet1->Button12)})
        command(button, &QAbstractButton::clicked, [this] { TabSheet1->clearShown(); });
    const auto purge = [this] { m_purge->PurgeLogs(); };
    command(menus->Supprimerlesfichiersjournaux1, &QAction::triggered, purge);
    command(TabSheet9->Button14, &QPushButton::clicked, purge);
    command(menus->Aide1, &QAction::triggered, [this] { OpenHelp(); });
    command(menus->propos1, &QAction::triggered, [this] { AboutBox->showBox(); });
    command(menus->Misejour1, &QAction::triggered, [this] { StartUpdater(); });
    command(menus->Franais1, &QAction::triggered, [this] { frenchClick(); });
    command(menus->English1, &QAction::triggered, [this] { EnglishClick(); });
    command(menus->Espaol1, &QAction::triggered, [this] { SPANISHClick(); });
    command(menus->Exportertextes1, &QAction::triggered, [this] {
        Core::EnsureDataFolder();
        m_lang->ExportLangStrings();
    });
    command(menus->Exportertextes2, &QAction::triggered, [this] {
        Core::EnsureDataFolder();
        Lang::ExportHistoryLangStrings(*Form2->Listview1, Core::DataFolder());
    });

    const auto stop = [this] { m_job->StopJob(); };
    command(SpeedButton9, &QToolButton::clicked, stop);
    command(TabSheet2->JvXPBar6, &TaskPaneBar::clicked, stop);
    command(menus->Arrterlacopie1, &QAction::triggered, stop);
    command(TabSheet2->JvXPBar3, &TaskPaneBar::clicked,
            [this] { m_job->RunEditorBackup(m_editor->editedLine()); });
    TabSheet4->setRunSelectedLine([this] {
        if (const std::optional<Schedule::ScheduleLine> line = TabSheet4->lines().selectedLine())
            m_job->RunSelectedLine(*line);
    });

    command(TabSheet10->Button37, &QPushButton::clicked, [this] { showPage(TabSheet2); });
    command(TabSheet10->testButton, &QPushButton::clicked,
            [this] { m_job->RunEditorBackup(m_editor->editedLine()); });
    // The help page belongs to the planning step: the toolbar keeps "Programmer" coloured.
    command(TabSheet10->helpButton, &QToolButton::clicked, [this] { showPage(TabSheet3); });
    command(TabSheet3->backButton, &QPushButton::clicked, [this] { showPage(TabSheet10); });
    command(TabSheet10->Button32, &QPushButton::clicked, [this] {
        showPage(TabSheet1);
        SyncToolbar();
    });
    connect(PageControl1, &QStackedWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == TabSheet10)
            m_failures.run([this] { TabSheet10Show(); });
    });
    command(TabSheet9->SpeedButton16, &QToolButton::clicked, [this] { m_alerts->ChooseWavFile(); });
    command(TabSheet9->SpeedButton17, &QToolButton::clicked, [this] { m_alerts->PlayWavFile(); });
    command(TabSheet9->SpeedButton18, &QToolButton::clicked, [this] { m_alerts->PlayErrorBeep(); });
    command(TabSheet9->Button34, &QPushButton::clicked, [this] { m_alerts->TestMail(); });
    // toggled, not clicked: the settings store ticks the box without a click.
    connect(TabSheet9->CheckBox_17, &QCheckBox::toggled, this, &TForm1::applyHintStyle);
    connectEditor();
    connectNetworkPage();
    connectArchiveActions();
    connectRestorePage();
}

void TForm1::connectArchiveActions()
{
    new ArchiveActions(
        *TabSheet1->historyMenu, QStringLiteral("history"),
        [this] { return LocalArchive(Journal::ArchiveOfHistoryRow(TabSheet1->ListView1->currentIndex())); },
        [this](const QString &archive) { showRestore(archive); }, *m_opener, m_failures);
    new ArchiveActions(
        *TabSheet4->PopupMenu2, QStringLiteral("list"),
        [this] {
            const std::optional<Schedule::ScheduleLine> line = TabSheet4->lines().selectedLine();
            return line ? LocalArchive(LineArchive(*line)) : QString();
        },
        [this](const QString &archive) { showRestore(archive); }, *m_opener, m_failures);
}

void TForm1::connectRestorePage()
{
    connect(Panel4->restoreButton, &QToolButton::clicked, this, [this] { showPage(restorePage); });
    // A backup's row opens its archive there.
    connect(TabSheet1->ListView1, &QTreeView::doubleClicked, this, [this](const QModelIndex &row) {
        const QString archive = LocalArchive(Journal::ArchiveOfHistoryRow(row));
        if (!archive.isEmpty())
            showRestore(archive);
    });
}

void TForm1::showRestore(const QString &archive)
{
    showPage(restorePage);
    SyncToolbar();
    restorePage->openArchive(archive);
}

void TForm1::connectNetworkPage()
{
    Network::NetworkConnections &network = *m_network;
    connect(TabSheet6->Button19, &QPushButton::clicked, this,
            m_failures.guard([&network] { network.TestConnection(); }));
    connect(TabSheet6->Button20, &QPushButton::clicked, this,
            m_failures.guard([&network] { network.AddConnection(); }));
    connect(TabSheet6->ListBox2, &QListWidget::itemSelectionChanged, this,
            m_failures.guard([&network] { network.SelectConnection(); }));
    connect(TabSheet6->Button21, &QPushButton::clicked, this,
            m_failures.guard([&network] { network.DeleteConnection(); }));
    connect(TabSheet6->neighbourhood, &NetworkNeighbourhood::picked, this,
            [this](const QString &path) { m_failures.run([&] { m_network->PickNetworkComputer(path); }); });
}

void TForm1::connectEditor()
{
    Schedule::ScheduleEditor &editor = *m_editor;
    const auto refresh = m_failures.guard([&editor] { editor.RefreshEditor(); });
    for (QLineEdit *field : {TabSheet2->Edit13, TabSheet2->Edit15, TabSheet2->Edit14})
        connect(field, &QLineEdit::textChanged, this, refresh);
    connect(TabSheet2->CheckBox10, &QCheckBox::toggled, this, refresh);
    for (QCheckBox *day : TabSheet10->dayBoxes())
        connect(day, &QCheckBox::toggled, this, refresh);
    for (QSpinBox *spin : {TabSheet10->Spinheures, TabSheet10->SpinMinutes})
        connect(spin, &QSpinBox::valueChanged, this, refresh);
    connect(PageControl1, &QStackedWidget::currentChanged, this, [this, refresh](int) {
        if (PageControl1->currentWidget() == TabSheet2)
            refresh();
    });

    const auto save = m_failures.guard([&editor] { editor.SaveEditedLine(); });
    connect(TabSheet2->JvXPBar7, &TaskPaneBar::clicked, this, save);
    connect(TabSheet2->Button31, &QPushButton::clicked, this, save);
    connect(TabSheet2->Button7, &QPushButton::clicked, this, save);
    connect(TabSheet10->saveButton, &QPushButton::clicked, this,
            m_failures.guard([&editor] { editor.SavePlannedLine(); }));
    connect(TabSheet2->nextButton, &QPushButton::clicked, this,
            m_failures.guard([&editor] { editor.ShowPlanning(); }));
    connect(TabSheet2->Button39, &QPushButton::clicked, this,
            m_failures.guard([&editor] { editor.ShowArchiveName(); }));
}

void TForm1::showPage(QWidget *page)
{
    PageControl1->setCurrentWidget(page);
}

void TForm1::TabSheet10Show()
{
    TabSheet10->showJob(TabSheet2->Edit13->text(), TabSheet2->Edit15->text(),
                        Devices::ReadableTarget(TabSheet2->Edit14->text()));
}

void TForm1::buildPages()
{
    TabSheet1 = m_registry.make<HistoryPage>(PageControl1, QStringLiteral("TabSheet1"), m_registry);
    TabSheet2 = m_registry.make<EditorPage>(PageControl1, QStringLiteral("TabSheet2"), m_registry);
    TabSheet3 = m_registry.make<PlanningHelpPage>(PageControl1, QStringLiteral("TabSheet3"), m_registry);
    Schedule::ScheduleHooks scheduleHooks;
    scheduleHooks.openEditor = [this] {
        PageControl1->setCurrentWidget(TabSheet2);
        SyncToolbar();
    };
    scheduleHooks.planningText = [this](const Schedule::ScheduleLine &line) {
        return m_editor ? m_editor->PlanningText(line) : QString();
    };
    scheduleHooks.lastRunText = [this](const Schedule::ScheduleLine &line) {
        return m_status ? m_status->lineText(line) : QString();
    };
    scheduleHooks.fileCreated = [this] {
        show();
        PageControl1->setCurrentWidget(TabSheet2);
        SyncToolbar();
    };
    scheduleHooks.lineSkipped = [this](const QString &message) {
        // Reported without the failure handler, which would stop a backup under way.
        const QTime now = QTime::currentTime();
        m_rows->addHistoryRow(Journal::HistoryRows::Error(now, message, false));
        if (options().logFile)
            Journal::WriteLogLine(Journal::LogLines::Error(now, message));
    };
    TabSheet4 = m_registry.make<ScheduleListPage>(PageControl1, QStringLiteral("TabSheet4"), m_registry,
                                                  *TabSheet2, m_failures, scheduleHooks);
    const auto caption = [](const char *text) { return QString::fromUtf8(text); };
    TabSheet5 = m_registry.make<StatusLabelsPage>(
        PageControl1, QStringLiteral("TabSheet5"), m_registry,
        QList<QPair<QString, QString>>{{QStringLiteral("Label19"), caption("Fichiers traités")},
                                       {QStringLiteral("Label20"), caption("Fichiers copiés")},
                                       {QStringLiteral("Label21"), caption("Répertoires scannés")}});
    TabSheet6 = m_registry.make<NetworkPage>(PageControl1, QStringLiteral("TabSheet6"), m_registry,
                                             *m_services.shares);
    TabSheet7 = m_registry.make<MessageLabelsPage>(PageControl1, QStringLiteral("TabSheet7"), m_registry);
    TabSheet7->addMessages(m_registry, Schedule::Messages::All);
    TabSheet7->addMessages(m_registry, Schedule::ClockMessages::All);
    TabSheet7->addMessages(m_registry, StatusMessages::All);
    TabSheet7->addMessages(m_registry, Backup::ProgressMessages::All);
    TabSheet7->addMessages(m_registry, Devices::Messages::All);
    TabSheet7->addMessages(m_registry, Alerts::Messages::All);
    TabSheet7->addMessages(m_registry, Network::Messages::All);
    TabSheet7->addMessages(m_registry, OpenerMessages::All);
    TabSheet7->addMessages(m_registry, WindowMessages::All);
    TabSheet7->addMessages(m_registry, Backup::Messages::All);
    TabSheet7->addMessages(m_registry, Journal::RowMessages::All);
    TabSheet7->addMessages(m_registry, RestoreMessages::All);
    TabSheet8 = m_registry.make<CopiedFilesPage>(PageControl1, QStringLiteral("TabSheet8"), m_registry);
    TabSheet9 = m_registry.make<OptionsPage>(PageControl1, QStringLiteral("TabSheet9"), m_registry);
    TabSheet10 = m_registry.make<PlanningPage>(PageControl1, QStringLiteral("TabSheet10"), m_registry);
    TabSheet10->setTexts(messageLabels());
    TabSheet11 = m_registry.make<QWidget>(PageControl1, QStringLiteral("TabSheet11"));
    const auto lineArchives = [this] {
        QStringList archives;
        for (const Schedule::LoadedLine &loaded : TabSheet4->lines().loadedLines()) {
            const Schedule::ScheduleLine &line = loaded.line;
            // A blank line of the file names no archive.
            if (!line.source.isEmpty() && !line.target.isEmpty())
                archives.append(LocalArchive(LineArchive(line)));
        }
        return archives;
    };
    restorePage =
        m_registry.make<RestorePage>(PageControl1, QStringLiteral("restorePage"), m_registry,
                                     RestoreLinks{*m_services.dialogs, messageLabels(), lineArchives,
                                                  [this] { return options().archivePassword; }});
    for (QWidget *page : {static_cast<QWidget *>(TabSheet1), static_cast<QWidget *>(TabSheet2),
                          static_cast<QWidget *>(TabSheet3), static_cast<QWidget *>(TabSheet4),
                          static_cast<QWidget *>(TabSheet5), static_cast<QWidget *>(TabSheet6),
                          static_cast<QWidget *>(TabSheet7), static_cast<QWidget *>(TabSheet8),
                          static_cast<QWidget *>(TabSheet9), static_cast<QWidget *>(TabSheet10), TabSheet11,
                          static_cast<QWidget *>(restorePage)})
        PageControl1->addWidget(page);
    Q_ASSERT(PageControl1->indexOf(restorePage) == HeaderToolbar::kRestorePageIndex);
    PageControl1->setCurrentWidget(TabSheet1);

    Schedule::EditorControls editor;
    editor.Edit13 = TabSheet2->Edit13;
    editor.Edit15 = TabSheet2->Edit15;
    editor.Edit14 = TabSheet2->Edit14;
    editor.CheckBox10 = TabSheet2->CheckBox10;
    editor.Button31 = TabSheet2->Button31;
    editor.JvXPBar3 = TabSheet2->JvXPBar3;
    editor.JvXPBar7 = TabSheet2->JvXPBar7;
    editor.SpinMinutes = TabSheet10->SpinMinutes;
    editor.Spinheures = TabSheet10->Spinheures;
    editor.days = TabSheet10->weekDays();
    editor.Label6 = TabSheet10->Label6;
    editor.backupSummary = TabSheet7->Edit21;
    Schedule::EditorMessages messages;
    messages.Label1 = TabSheet10->Label1;
    messages.Label2 = TabSheet10->Label2;
    messages.Label8 = TabSheet10->Label8;
    messages.Label32 = TabSheet7->Label32;
    messages.Label33 = TabSheet7->Label33;
    messages.Label34 = TabSheet7->Label34;
    messages.days = TabSheet7->dayLabels;
    messages.Label42 = TabSheet7->Label42;
    messages.Label43 = TabSheet7->Label43;
    messages.Label44 = TabSheet7->Label44;
    messages.labels = messageLabels();
    Schedule::EditorHooks hooks;
    hooks.showList = [this] { showPage(TabSheet4); };
    hooks.syncToolbar = [this] { SyncToolbar(); };
    hooks.showPlanning = [this] {
        showPage(TabSheet10);
        SyncToolbar();
    };
    hooks.linePlanned = [this] { TabSheet9->CheckBox_horloge->setChecked(true); };
    m_editor = std::make_unique<Schedule::ScheduleEditor>(editor, messages, TabSheet4->lines(),
                                                          *m_services.dialogs, hooks);
}

void TForm1::FormCreate()
{
    m_firstRun = !QFile::exists(Settings::SvgEditIni::settingsFilePath());
    m_failures.run([this] {
        if (m_firstRun) {
            Timer2->stop();
            TabSheet9->CheckBox_16->setChecked(false);
            TabSheet9->SpinEdit_1->setValue(15);
            TabSheet9->compression_2->setChecked(false);
            TabSheet9->compression_3->setChecked(false);
            PageControl1->setCurrentWidget(TabSheet2);
        } else {
            Timer2->start();
        }
        // The device box came back from the settings: the target it shows is the editor's target.
        m_devices->dropStoredPlaceholder();
        TabSheet2->Edit14->setText(m_devices->chosenTarget());
        m_devices->showPresence();
        Core::EnsureDataFolder();
        m_status->readLogs(Core::DataFolder());
        TabSheet4->lines().lirefiche(true);
        m_network->LoadConnections();
        showIdleJob();
        m_purge->PurgeLogs();
        for (QCheckBox *day : TabSheet10->dayBoxes())
            day->setChecked(false);
        // Settings from before the clock option do not hold it: it stays off until a line is planned.
        if (!Settings::IniFile(Settings::SvgEditIni::settingsFilePath())
                 .valueExists(objectName(), TabSheet9->CheckBox_horloge->objectName()))
            TabSheet9->CheckBox_horloge->setChecked(false);
        // Settings from before the hidden-files option left hidden files out: they still do.
        if (!m_firstRun && !Settings::IniFile(Settings::SvgEditIni::settingsFilePath())
                                .valueExists(objectName(), TabSheet9->fichiers_caches->objectName()))
            TabSheet9->fichiers_caches->setChecked(false);
        TabSheet4->lines().KnownScheduleSize = Core::FileSizeOf(TabSheet4->lines().filePath());
        applyHintStyle(TabSheet9->CheckBox_17->isChecked());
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

void TForm1::showIdleJob()
{
    // No job, nothing to show: empty fields and bars rather than the last job's paths.
    for (QLineEdit *field : {TabSheet1->Edit3, TabSheet1->Edit4, TabSheet1->Edit2})
        field->clear();
    TabSheet1->CheckBox1->setChecked(false);
    Label5->clear();
    for (QProgressBar *meter : {AbMeter1, AbMeter2})
        meter->reset();
}

void TForm1::bindDevices()
{
    const auto beep = [this] { m_services.sound->beep(); };
    Devices::PromptLinks links;
    links.queue = m_queue.get();
    links.jobIdle = [this] { return m_job->idle(); };
    links.options = optionsSource();
    links.scheduleLines = [this] { return TabSheet4->lines().loadedLines(); };
    links.dialogs = m_services.dialogs.get();
    links.eject = m_services.eject.get();
    links.pause = m_services.pause.get();
    links.beep = beep;
    links.notifier = m_services.notifier.get();
    links.messages = messageLabels();
    Form4 = new TForm4(std::move(links), m_failures, this);
    // The runner takes what "Oui" queued at once rather than at its next tick, up to 6 s later.
    connect(Form4->Button1, &QPushButton::clicked, this, [this] { serveQueueNow(); });
    Form4->prompt().setBackupsDone([this](const QString &volume, const QString &failures) {
        if (failures.isEmpty())
            m_alerts->NotifyBackupsDone(volume);
        else
            m_alerts->NotifyBackupsFailed(failures);
    });
    m_job->setPrompt({Form4->Label5, Form4->ProgressBar1, Form4->ProgressBar2, Form4->progressText});
    connect(&m_job->state(), &Backup::JobState::ended, this, [this] { showIdleJob(); });
    connect(&m_job->state(), &Backup::JobState::ended, this, [this](const Backup::JobEnd &end) {
        m_status->jobEnded(end, m_services.clock->now());
        backupsChanged();
        // The job has put its own hint away already.
        showBackupStatus();
    });
    // After the job's own handler has returned, so that the prompt sees the
    // queue and the job as they are once the job is over.
    connect(&m_job->state(), &Backup::JobState::ended, Form4, [this](const Backup::JobEnd &end) {
        QMetaObject::invokeMethod(Form4, m_failures.guard([this, end] { Form4->prompt().jobEnded(end); }),
                                  Qt::QueuedConnection);
    });
    // The next request starts as soon as a job ends, after the prompt has seen the end; the tick
    // only catches what nothing announced.
    connect(&m_job->state(), &Backup::JobState::ended, this, [this] { serveQueueNow(); });
    // A device plugged in now in colour, one only remembered in grey.
    const QIcon drive = style()->standardIcon(QStyle::SP_DriveHDIcon);
    QStyleOption option;
    option.initFrom(TabSheet2->ComboBox_1);
    const QIcon greyDrive(style()->generatedIconPixmap(QIcon::Disabled, drive.pixmap(16), &option));
    Platform::VolumeMonitor &volumes = *m_services.volumes;
    m_devices = std::make_unique<Devices::DeviceList>(
        Devices::DeviceControls{TabSheet2->ComboBox_1, TabSheet2->Edit14, TabSheet2->forgetDevice, drive,
                                greyDrive, messageLabels()},
        Devices::DeviceHooks{[this] { m_store->EcrireIni(); },
                             [this](const QString &entry) { Form4->prompt().verifielistbox(entry); }, beep,
                             [this] { return !TabSheet4->lines().selectedLine(); },
                             [&volumes] { return volumes.mountedVolumes(); }});
    connect(&volumes, &Platform::VolumeMonitor::volumeArrived, this,
            [this](const Platform::VolumeArrival &arrival) {
                m_failures.run([&] { m_devices->OnDeviceChange(arrival); });
            });
    connect(&volumes, &Platform::VolumeMonitor::mountsChanged, this, [this] { m_devices->showPresence(); });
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

void TForm1::settleLanguage()
{
    if (!m_lang->LanguageName().isEmpty())
        return;
    m_lang->setLanguageName(Lang::chooseLanguage(m_arguments.value(0), Edit_20->text(), QLocale()));
    m_failures.run([this] {
        m_qtTexts->follow(m_lang->LanguageName());
        // Without the section the built-in captions stay: keys in place of captions help no user.
        if (m_lang->sectionAvailable())
            m_lang->SetLangStrings();
        else
            showWindowTexts();
    });
    markLanguage();
}

void TForm1::showWindowTexts()
{
    const Core::MessageLabels texts = messageLabels();
    Form4->showTexts(texts);
    tray->showTexts(texts);
    AboutBox->showTexts(texts);
    Form2->showTexts(texts);
    AbMeter1->setFormat(texts.text(Backup::ProgressMessages::WholeBar));
    AbMeter2->setFormat(texts.text(Backup::ProgressMessages::FileBar));
    Journal::RowsOf(TabSheet1->ListView1)->setImageTexts(Journal::HistoryMarks(texts));
    Journal::RowsOf(TabSheet8->ListView3)->setImageTexts(Journal::CopiedFileMarks(texts));
    for (int i = 0; i < int(WindowMessages::CopiedColumns.size()); ++i)
        TabSheet8->ListView3->model()->setHeaderData(i + 1, Qt::Horizontal,
                                                     texts.text(WindowMessages::CopiedColumns.at(i)));
    TabSheet6->neighbourhood->setRootCaption(texts.text(WindowMessages::NetworkRoot));
    TabSheet2->ComboBox_1->lineEdit()->setPlaceholderText(texts.text(WindowMessages::DevicePlaceholder));
    restorePage->showTexts();
}

QString TForm1::languageName() const
{
    return m_lang->LanguageName();
}

void TForm1::frenchClick()
{
    chooseLanguage(QStringLiteral("FRENCH"));
}

void TForm1::EnglishClick()
{
    chooseLanguage(QStringLiteral("ENGLISH"));
}

void TForm1::SPANISHClick()
{
    chooseLanguage(QStringLiteral("SPANISH"));
}

void TForm1::chooseLanguage(const QString &name)
{
    m_lang->setLanguageName(name);
    Edit_20->setText(name);
    applyLanguage();
}

void TForm1::applyLanguage()
{
    m_lang->SetLangStrings();
    m_qtTexts->follow(m_lang->LanguageName());
    markLanguage();
}

void TForm1::markLanguage()
{
    const QString name = m_lang->LanguageName();
    const auto is = [&name](const char *language) {
        return name.compare(QLatin1String(language), Qt::CaseInsensitive) == 0;
    };
    menus->Franais1->setChecked(is("FRENCH"));
    menus->English1->setChecked(is("ENGLISH"));
    menus->Espaol1->setChecked(is("SPANISH"));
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

void TForm1::EndWithoutQuestion()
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
    Panel4->mark(Panel4->JvTransparentButton8);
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

void TForm1::Timer3Timer()
{
    m_runner->Timer3Timer();
}

void TForm1::serveQueueNow()
{
    QTimer::singleShot(0, this, m_failures.guard([this] { Timer3Timer(); }));
    Timer3->start();
}

void TForm1::showBackupStatus()
{
    const std::optional<QDateTime> next =
        options().clock ? Schedule::NextPlannedTime(TabSheet4->lines().loadedLines(), m_services.clock->now())
                        : std::nullopt;
    tray->setHint(m_status->trayHint(next));
    tray->setAlarm(m_status->failedUnseen());
}

void TForm1::backupsChanged()
{
    TabSheet4->lines().showLastRuns();
    if (m_job->idle())
        showBackupStatus();
    else
        tray->setAlarm(m_status->failedUnseen());
}

void TForm1::lookedAtBackups()
{
    m_status->seen();
    if (m_job->idle())
        showBackupStatus();
    else
        tray->setAlarm(false);
}

void TForm1::applyHintStyle(bool balloon)
{
    qApp->setStyleSheet(balloon ? balloonStyle() : QString());
}

} // namespace Ui
