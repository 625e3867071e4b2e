// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include <QTimer>
#include <QToolButton>

#include "alerts/ErrorAlerts.h"
#include "backup/BackupJob.h"
#include "backup/JobFailureHandler.h"
#include "backup/JobState.h"
#include "backup/ShownFailure.h"
#include "devices/DeviceList.h"
#include "journal/ListViews.h"
#include "journal/Rows.h"
#include "network/NetworkConnections.h"
#include "platform/DriveCapacity.h"
#include "platform/Services.h"
#include "schedule/BackupQueue.h"
#include "schedule/ClockTick.h"
#include "schedule/NextPlanned.h"
#include "schedule/QueueRunner.h"
#include "settings/SvgEditIni.h"
#include "ui/BackupStatus.h"
#include "ui/CopiedFilesPage.h"
#include "ui/EditorPage.h"
#include "ui/HistoryPage.h"
#include "ui/MessageLabelsPage.h"
#include "ui/NetworkPage.h"
#include "ui/OptionsPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/SessionStartOption.h"
#include "ui/StatusLabelsPage.h"
#include "ui/TForm1.h"
#include "ui/TForm4.h"
#include "ui/TrayIcon.h"

// The main window's backup side: the job, its failures, the queue, the clock and the devices. Part of TForm1.
namespace Ui {

// Builds the backup objects in dependency order: alerts take the rows sink, the network takes
// alerts and rows, the job takes all three, and the failure handler takes the job and the queue,
// so moving a step earlier would dereference an empty pointer. The TabSheet pages are read here,
// so buildPages has to have run first.
void TForm1::buildJob()
{
    m_status = std::make_unique<BackupStatus>(messageLabels());
    // One sink feeds both the history list and the copied-files list, and alerts, network and job
    // all write through it.
    m_rows = std::make_unique<Journal::ListViewsSink>(TabSheet1->rows(), TabSheet8->rows(), messageLabels());
    // This object is created with the window as its Qt parent, so the window deletes it; unlike
    // its neighbours, it is not held by a unique_ptr.
    m_sessionStart =
        new SessionStartOption(TabSheet9->sessionStartBox(), programFolder() + QStringLiteral("/Kestrivane"),
                               *m_services.dialogs, this);
    // Tray availability is asked through a lambda at each alert rather than read once here, so
    // each call sees the tray as it is at that moment.
    m_alerts = std::make_unique<Alerts::OptionAlerts>(
        TabSheet9->alertControls(),
        Alerts::AlertServices{*m_services.sound, *m_services.dialogs, *m_services.notifier, this,
                              [this] { return tray->available(); }, messageLabels(), *m_rows,
                              optionsSource()});
    // A failed reconnection leaves the job to its checks, which then find the folder missing.
    m_network = std::make_unique<Network::NetworkConnections>(
        TabSheet6->connectionControls(),
        Network::ConnectionServices{
            *m_services.protection, *m_services.shares, *m_services.dialogs, this, *m_alerts, *m_rows,
            [this](int milliseconds) { m_services.pause->wait(std::chrono::milliseconds(milliseconds)); },
            messageLabels(), optionsSource()});

    Backup::JobControls controls;
    controls.current = TabSheet1->currentJob();
    controls.last = TabSheet1->lastJob();
    controls.options = optionsSource();
    controls.texts = messageLabels();
    controls.labels = {TabSheet5->counterLabels(), TabSheet7->refusalLabels()};
    controls.indicators = {{statusPanels, Label5, AbMeter1, AbMeter2, progressText, SpeedButton9},
                           TabSheet1->jobIndicators(),
                           TabSheet2->jobCommands(),
                           TabSheet4->jobLineCommands(),
                           TabSheet8->copiedFiles()};
    // An empty hint from the job hands the tray back to the window's own status, with the next
    // planned time and failures, instead of leaving it blank.
    controls.tray = {[this](const QString &hint) {
                         if (hint.isEmpty())
                             showBackupStatus();
                         else
                             tray->setHint(hint);
                     },
                     [this](bool animated) { tray->setAnimated(animated); }};
    // A device's line runs only while that very device is mounted at its folder.
    const auto devicePresent = [&volumes = *m_services.volumes](const QString &entry) {
        // Volumes are listed anew on each call, so a device pulled out since the last check counts
        // as absent; with nothing mounted the test is false.
        const QList<Platform::VolumeArrival> mounted = volumes.mountedVolumes();
        return std::any_of(mounted.cbegin(), mounted.cend(), [&entry](const Platform::VolumeArrival &volume) {
            return Devices::DeviceList::DeviceEntry(volume) == entry;
        });
    };
    m_job = std::make_unique<Backup::BackupJob>(
        controls, Backup::JobServices{*m_services.dialogs, this, *m_rows, *m_alerts, *m_network,
                                      *m_services.shares, &Platform::espacedisk, devicePresent});

    m_queue = std::make_unique<Schedule::BackupQueue>(TabSheet1->queueList());
    m_failureHandler = std::make_unique<Backup::JobFailureHandler>(
        *m_job, Backup::FailureLinks{optionsSource(), messageLabels()}, *m_alerts, *m_queue,
        *m_services.pause);
    // Failures caught by the window's guards go first to the failure handler, then to an alert
    // carrying the message as shown to the user.
    m_failures.setHandler([this](const Core::Failure &failure) {
        m_failureHandler->ApplicationEvents1Exception(failure);
        m_alerts->notifyFailure(Backup::shownFailure(failure.message(), messageLabels()));
    });
    // Failures inside a job take the separate jobFailed path, which also receives the job that was
    // interrupted.
    m_job->setFailureHandler([this](const Core::Failure &failure, const Backup::InterruptedJob &job) {
        m_failureHandler->jobFailed(failure, job);
        m_alerts->notifyFailure(Backup::shownFailure(failure.message(), messageLabels()));
    });

    // The runner hands a request to StartJob only when the job is idle and no network operation is
    // busy.
    m_runner = std::make_unique<Schedule::QueueRunner>(
        *m_queue,
        // No job starts while a connection test waits.
        [this] { return m_job->idle() && !m_network->busy(); },
        [this](const Schedule::BackupRequest &request) { m_job->StartJob(request); }, *m_services.pause);
}

// Wires the clock tick to the queue, job, alerts and status made by buildJob, which must therefore
// run first; the lambdas read those members when they are called.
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
    // A missed planned run is recorded in the status, then the line list and tray are refreshed
    // through backupsChanged.
    links.missed = [this](const QString &source, const QString &folder, const QDateTime &when) {
        m_status->plannedMissed(source, folder, when);
        backupsChanged();
    };
    // Time comes from the clock service rather than the system clock, the same source that
    // showBackupStatus and the job-end handler use.
    m_clock = std::make_unique<Schedule::ClockTick>(*Timer1, std::move(links),
                                                    [this] { return m_services.clock->now(); });
    // The tick is guarded, so a failure during it reaches the handler set in buildJob.
    connect(Timer1, &QTimer::timeout, this, m_failures.guard([this] {
        m_clock->Timer1Timer();
        // The next planned time moves on with the clock.
        if (m_job->idle())
            showBackupStatus();
    }));
}

// Creates the device prompt window and the device list, then hooks them to the job's end and to
// volume events; it uses m_job and m_queue, so buildJob must run first.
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
    connect(Form4, &TForm4::backupsAccepted, this, [this] { serveQueueNow(); });
    // An empty failures text counts as success; any other text is passed on to the failure alert.
    Form4->prompt().setBackupsDone([this](const QString &volume, const QString &failures) {
        if (failures.isEmpty())
            m_alerts->notifyBackupsDone(volume);
        else
            m_alerts->notifyBackupsFailed(failures);
    });
    m_job->setPrompt(Form4->indicators());
    // Qt calls the four ended handlers in the order they are connected, and the later steps rely
    // on that order.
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
        // The end is copied into the queued lambda because the call runs after the signal's
        // argument is gone; the guard routes a failure in the prompt to the window's handler.
        QMetaObject::invokeMethod(Form4, m_failures.guard([this, end] { Form4->prompt().jobEnded(end); }),
                                  Qt::QueuedConnection);
    });
    // The next request starts as soon as a job ends, after the prompt has seen the end; the tick
    // only catches what nothing announced.
    connect(&m_job->state(), &Backup::JobState::ended, this, [this] { serveQueueNow(); });
    Platform::VolumeMonitor &volumes = *m_services.volumes;
    // The device hooks save the ini file, update the prompt's list for an entry, beep, report that
    // no schedule line is selected, and list the mounted volumes.
    m_devices = std::make_unique<Devices::DeviceList>(
        TabSheet2->deviceControls(messageLabels()),
        Devices::DeviceHooks{[this] { m_store->EcrireIni(); },
                             [this](const QString &entry) { Form4->prompt().verifielistbox(entry); }, beep,
                             [this] { return !TabSheet4->lines().selectedLine(); },
                             [&volumes] { return volumes.mountedVolumes(); }});
    connect(&volumes, &Platform::VolumeMonitor::volumeArrived, this,
            [this](const Platform::VolumeArrival &arrival) {
                m_failures.run([&] { m_devices->OnDeviceChange(arrival); });
            });
    // A mount change without an arrival only refreshes the shown presence and starts nothing.
    connect(&volumes, &Platform::VolumeMonitor::mountsChanged, this, [this] { m_devices->showPresence(); });
}

void TForm1::Timer3Timer()
{
    m_runner->Timer3Timer();
}

void TForm1::serveQueueNow()
{
    // A zero-delay single shot runs the runner once the current handlers have returned, not inside
    // them.
    QTimer::singleShot(0, this, m_failures.guard([this] { Timer3Timer(); }));
    // Restarting Timer3 puts its next periodic tick a full interval after this immediate run.
    Timer3->start();
}

void TForm1::showBackupStatus()
{
    // With the clock option off, no next time is worked out and the hint is built without one.
    const std::optional<QDateTime> next =
        options().clock ? Schedule::nextPlannedTime(TabSheet4->lines().loadedLines(), m_services.clock->now())
                        : std::nullopt;
    tray->setHint(m_status->trayHint(next));
    tray->setAlarm(m_status->failedUnseen());
}

void TForm1::backupsChanged()
{
    TabSheet4->lines().showLastRuns();
    // While a job runs, the tray hint belongs to the job, so only the alarm is updated.
    if (m_job->idle())
        showBackupStatus();
    else
        tray->setAlarm(m_status->failedUnseen());
}

void TForm1::lookedAtBackups()
{
    // Marks failures as seen; while a job runs, the hint stays the job's and only the alarm is
    // switched off.
    m_status->seen();
    if (m_job->idle())
        showBackupStatus();
    else
        tray->setAlarm(false);
}

} // namespace Ui
