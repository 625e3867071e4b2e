// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QMainWindow>
#include <QStringList>

#include "core/FailureRouter.h"
#include "core/MessageLabels.h"
#include "core/Options.h"
#include "ui/ControlRegistry.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStackedWidget;
class QStatusBar;
class QTimer;
class QToolButton;

namespace Devices {
class DeviceList;
}
namespace Alerts {
class OptionAlerts;
}
namespace Backup {
class BackupJob;
class JobFailureHandler;
} // namespace Backup
namespace Journal {
class ListViewsSink;
class LogPurge;
} // namespace Journal
namespace Lang {
class LangStrings;
class QtTranslations;
} // namespace Lang
namespace Network {
class NetworkConnections;
}
namespace Platform {
struct Services;
}
namespace Schedule {
class BackupQueue;
class ClockTick;
class QueueRunner;
class ScheduleEditor;
} // namespace Schedule
namespace Settings {
class SvgEditIni;
}

namespace Ui {

class CopiedFilesPage;
class DesktopOpener;
class EditorPage;
class GradientPanel;
class HeaderToolbar;
class HistoryPage;
class MainMenu;
class MessageLabelsPage;
class NetworkPage;
class StatusLabelsPage;
class OptionsPage;
class PlanningHelpPage;
class PlanningPage;
class RestorePage;
class ScheduleListPage;
class SessionStartOption;
class SourceFolderPicker;
class TAboutBox;
class TForm2;
class TForm4;
class BackupStatus;
class TrayIcon;

// The main window. It lives hidden in the notification area most of the time;
// its controls hold the options and the state of the job under way.
// This file's class is the composition root: its controls are its own, the pages hand out the
// groups each subsystem drives, and the wiring is split by concern (WindowFrame, WindowPages,
// WindowJob, WindowCommands, WindowLanguage).
class TForm1 final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    // Builds every control, lets the settings store restore them, then runs
    // the start-up steps. arguments: the command line without the program.
    TForm1(Platform::Services &services, const QStringList &arguments, QWidget *parent = nullptr);
    ~TForm1() override;

    void MinimizeToTray();
    void ShowMainWindow();
    void OpenHelp();
    // The first start's help: offered once the window shows, and a help that will not open is said
    // on the status line rather than in a box that would hold up the start.
    void offerHelp();
    // The start at login: straight into the tray, the window never shown (first start aside).
    void startInTray();
    void OpenProgramFolder();
    // Starts the Update program beside this one; this program keeps running.
    void StartUpdater();
    // Colours the toolbar button of the page shown.
    void SyncToolbar();
    // Whether a backup runs or waits in the queue: what the Update program asks before it stops us.
    bool backupUnderWay() const;
    // Saves the settings and ends without the close question (SIGTERM, end of the desktop session).
    void endWithoutQuestion();

    QString languageName() const;
    Lang::LangStrings &languageStrings() { return *m_lang; }
    // Settles the interface language once, and applies it when lang.ini has its section. Runs while
    // the window is built, before its first paint; activation finds it settled.
    void settleLanguage();
    // The language commands: each is applied at once and remembered in Edit_20.
    void frenchClick();
    void EnglishClick();
    void SPANISHClick();
    bool firstRun() const { return m_firstRun; }
    const ControlRegistry &registry() const { return m_registry; }
    Settings::SvgEditIni &settingsStore() { return *m_store; }
    const Core::FailureRouter &failures() const { return m_failures; }
    Backup::BackupJob &job() { return *m_job; }
    Alerts::OptionAlerts &alerts() { return *m_alerts; }
    // The queue runner, every 6 seconds.
    void Timer3Timer();
    // Serves the queue at once, and the tick again from now.
    void serveQueueNow();

    static QString programFolder();

    // The pages and the companion windows; each page hands out the groups of controls it owns.
    HistoryPage *historyPage() const { return TabSheet1; }
    EditorPage *editorPage() const { return TabSheet2; }
    PlanningHelpPage *planningHelpPage() const { return TabSheet3; }
    ScheduleListPage *scheduleListPage() const { return TabSheet4; }
    StatusLabelsPage *statusLabelsPage() const { return TabSheet5; }
    NetworkPage *networkPage() const { return TabSheet6; }
    MessageLabelsPage *messageLabelsPage() const { return TabSheet7; }
    CopiedFilesPage *copiedFilesPage() const { return TabSheet8; }
    OptionsPage *optionsPage() const { return TabSheet9; }
    PlanningPage *planningPage() const { return TabSheet10; }
    RestorePage *restorePage() const { return m_restorePage; }
    HeaderToolbar *toolbar() const { return Panel4; }
    QStackedWidget *pages() const { return PageControl1; }
    MainMenu *mainMenu() const { return menus; }
    TrayIcon *trayIcon() const { return tray; }
    TForm4 *promptWindow() const { return Form4; }
    TForm2 *historyWindow() const { return Form2; }
    TAboutBox *aboutBox() const { return AboutBox; }

protected:
    void changeEvent(QEvent *event) override;

private:
    // Controls, named as the program names them.
    QLineEdit *Edit_20 = nullptr;
    HeaderToolbar *Panel4 = nullptr;
    QStackedWidget *PageControl1 = nullptr;
    HistoryPage *TabSheet1 = nullptr;
    EditorPage *TabSheet2 = nullptr;
    PlanningHelpPage *TabSheet3 = nullptr;
    ScheduleListPage *TabSheet4 = nullptr;
    StatusLabelsPage *TabSheet5 = nullptr;
    NetworkPage *TabSheet6 = nullptr;
    MessageLabelsPage *TabSheet7 = nullptr;
    CopiedFilesPage *TabSheet8 = nullptr;
    OptionsPage *TabSheet9 = nullptr;
    PlanningPage *TabSheet10 = nullptr;
    QWidget *TabSheet11 = nullptr;
    RestorePage *m_restorePage = nullptr; // "Restaurer", after the design's pages
    QWidget *Panel3 = nullptr;
    QProgressBar *AbMeter1 = nullptr;
    QProgressBar *AbMeter2 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *progressText = nullptr; // bytes done of total, speed and time left of the backup under way
    GradientPanel *Panel1 = nullptr;
    QToolButton *SpeedButton8 = nullptr;
    QToolButton *SpeedButton9 = nullptr;
    QToolButton *SpeedButton10 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QList<QLabel *> statusPanels;
    QTimer *Timer1 = nullptr; // the clock tick, each whole minute
    QTimer *Timer2 = nullptr;
    QTimer *Timer3 = nullptr;
    TForm4 *Form4 = nullptr; // the prompt offered when a device arrives
    TrayIcon *tray = nullptr;
    MainMenu *menus = nullptr;
    TAboutBox *AboutBox = nullptr;
    TForm2 *Form2 = nullptr; // the history window, showing a log file
    SourceFolderPicker *sourcePicker = nullptr;

    // The messages of the engines, from the message labels of TabSheet7.
    Core::MessageLabels messageLabels() const;
    // The options page as the logic reads it, with the settings store's word on the archive password.
    Core::Options options() const;
    Core::OptionsSource optionsSource() const;
    void buildFrame();
    void buildPages();
    void connectCommands();
    void connectEditor();
    void showPage(QWidget *page);
    // A page of the toolbar: the history's failures are seen there, the options take the keyboard.
    void showToolbarPage(int index);
    void TabSheet10Show();
    void FormCreate();
    void FormActivate();
    void FormClose(QCloseEvent *event);
    void Timer2Timer();
    void buildJob();
    void buildClock();
    void applyHintStyle(bool balloon);
    void bindDevices();
    void connectNetworkPage();
    void connectArchiveActions();
    // The restore page, with this archive chosen.
    void showRestore(const QString &archive);
    // The "Sauvegarde en cours" fields, Label5 and the bars as they are with no job.
    void showIdleJob();
    // The tray's hint and icon while no backup runs: the last backup, the next planned one, a failure.
    void showBackupStatus();
    // A backup ended or a planned one could not run: the list's last runs and the tray follow.
    void backupsChanged();
    // The user opened the window or its history: a failure there is seen.
    void lookedAtBackups();
    void buildLanguage();
    void chooseLanguage(const QString &name);
    void applyLanguage();
    // Ticks the Langue item of the language in use.
    void markLanguage();
    // Texts of the companion windows, the tray menu and the pages' lists, from the message labels.
    void showWindowTexts();

    Platform::Services &m_services;
    QStringList m_arguments;
    ControlRegistry m_registry;
    Core::FailureRouter m_failures;
    Settings::SvgEditIni *m_store = nullptr;
    std::unique_ptr<Journal::ListViewsSink> m_rows;
    std::unique_ptr<Journal::LogPurge> m_purge;
    std::unique_ptr<Alerts::OptionAlerts> m_alerts;
    std::unique_ptr<Network::NetworkConnections> m_network;
    std::unique_ptr<Backup::BackupJob> m_job;
    std::unique_ptr<Schedule::BackupQueue> m_queue;
    std::unique_ptr<Backup::JobFailureHandler> m_failureHandler;
    std::unique_ptr<Schedule::QueueRunner> m_runner;
    std::unique_ptr<Schedule::ScheduleEditor> m_editor;
    std::unique_ptr<Schedule::ClockTick> m_clock;
    std::unique_ptr<BackupStatus> m_status;
    std::unique_ptr<Lang::LangStrings> m_lang;
    std::unique_ptr<Lang::QtTranslations> m_qtTexts;
    bool m_firstRun = false;
    std::unique_ptr<Devices::DeviceList> m_devices;
    std::unique_ptr<DesktopOpener> m_opener;
    SessionStartOption *m_sessionStart = nullptr;
};

} // namespace Ui
