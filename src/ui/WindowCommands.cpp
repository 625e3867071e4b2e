// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "backup/BackupJob.h"
#include "journal/LogPurge.h"
#include "lang/LangFile.h"
#include "lang/LangStrings.h"
#include "network/NetworkConnections.h"
#include "platform/DataFolder.h"
#include "platform/Services.h"
#include "schedule/ScheduleEditor.h"
#include "schedule/ScheduleLine.h"
#include "ui/ArchiveActions.h"
#include "ui/CopiedFilesPage.h"
#include "ui/DesktopOpener.h"
#include "ui/EditorPage.h"
#include "ui/HeaderToolbar.h"
#include "ui/HistoryPage.h"
#include "ui/MainMenu.h"
#include "ui/NetworkPage.h"
#include "ui/OptionsPage.h"
#include "ui/PlanningHelpPage.h"
#include "ui/PlanningPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/TAboutBox.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"
#include "ui/TrayIcon.h"
#include "ui/WindowMessages.h"
#include "ui/restore/RestorePage.h"

// The main window's commands: toolbar, menus, buttons and lists bound to what they do. Part of TForm1.
namespace Ui {

// Handlers that take no signal arguments are wrapped by m_failures.guard through the command
// helper. Handlers that need the signal's arguments call m_failures.run inside their own lambda
// instead, as for pageRequested, computerPicked and the page-change checks.
void TForm1::connectCommands()
{
    const auto command = [this](auto *sender, auto signal, auto work) {
        connect(sender, signal, this, m_failures.guard(work));
    };
    command(tray, &TrayIcon::showRequested, [this] { ShowMainWindow(); });
    command(tray, &TrayIcon::minimizeRequested, [this] { MinimizeToTray(); });
    // Quit, like the Quitter menu item and SpeedButton10, calls close(), so every way out goes
    // through the window's close event.
    connect(tray, &TrayIcon::quitRequested, this, &TForm1::close);
    command(SpeedButton8, &QToolButton::clicked, [this] { MinimizeToTray(); });
    connect(SpeedButton10, &QToolButton::clicked, this, &TForm1::close);

    // The toolbar has coloured the button clicked already.
    connect(Panel4, &HeaderToolbar::pageRequested, this,
            [this](int index) { m_failures.run([this, index] { showToolbarPage(index); }); });
    command(Panel4, &HeaderToolbar::helpRequested, [this] { OpenHelp(); });
    command(Panel4, &HeaderToolbar::updateRequested, [this] { StartUpdater(); });

    command(menus->OuvrirledossierBrassenlode1, &QAction::triggered, [this] { OpenProgramFolder(); });
    command(menus->Rduire2, &QAction::triggered, [this] { MinimizeToTray(); });
    connect(menus->Quitter1, &QAction::triggered, this, &TForm1::close);
    command(menus->Voirfichiersjournaux1, &QAction::triggered,
            [this] { Form2->Voirfichiersjournaux1Click(); });
    // The menu item asks yes or no before clearing. The history page's own clearRequested below
    // clears without asking.
    command(menus->Viderlhistoriquedessauvegardes1, &QAction::triggered, [this] {
        // A slip of the keyboard must not wipe the day's history.
        if (m_services.dialogs->askYesNo(this, QCoreApplication::applicationName(),
                                         messageLabels().text(WindowMessages::ClearHistoryQuestion)) ==
            Platform::Dialogs::Answer::Yes)
            TabSheet1->clearShown();
    });
    command(TabSheet1, &HistoryPage::clearRequested, [this] { TabSheet1->clearShown(); });
    // One purge action serves both the menu item and the options page button.
    const auto purge = [this] { m_purge->PurgeLogs(); };
    command(menus->Supprimerlesfichiersjournaux1, &QAction::triggered, purge);
    command(TabSheet9, &OptionsPage::purgeRequested, purge);
    command(menus->Aide1, &QAction::triggered, [this] { OpenHelp(); });
    command(menus->propos1, &QAction::triggered, [this] { AboutBox->showBox(); });
    command(menus->Misejour1, &QAction::triggered, [this] { StartUpdater(); });
    command(menus->Franais1, &QAction::triggered, [this] { frenchClick(); });
    command(menus->English1, &QAction::triggered, [this] { EnglishClick(); });
    command(menus->Espaol1, &QAction::triggered, [this] { SPANISHClick(); });
    // Platform::ensureDataFolder() is called before each export, and the history export writes
    // into Platform::DataFolder().
    command(menus->Exportertextes1, &QAction::triggered, [this] {
        Platform::ensureDataFolder();
        m_lang->ExportLangStrings();
    });
    command(menus->Exportertextes2, &QAction::triggered, [this] {
        Platform::ensureDataFolder();
        Lang::ExportHistoryLangStrings(Form2->logList(), Platform::DataFolder());
    });

    // Stop is shared by the bottom button, the editor page and the menu.
    const auto stop = [this] { m_job->StopJob(); };
    command(SpeedButton9, &QToolButton::clicked, stop);
    command(TabSheet2, &EditorPage::stopRequested, stop);
    command(menus->Arrterlacopie1, &QAction::triggered, stop);
    // The line is read from the editor when the command runs, so the editor page and the planning
    // page both run the line as it stands at that moment.
    const auto runEdited = [this] { m_job->RunEditorBackup(m_editor->editedLine()); };
    command(TabSheet2, &EditorPage::runRequested, runEdited);
    command(TabSheet10, &PlanningPage::runRequested, runEdited);
    // The schedule list takes a callback rather than a signal. With no line selected the optional
    // is empty and nothing runs.
    TabSheet4->setRunSelectedLine([this] {
        if (const std::optional<Schedule::ScheduleLine> line = TabSheet4->lines().selectedLine())
            m_job->RunSelectedLine(*line);
    });

    command(TabSheet10, &PlanningPage::backRequested, [this] { showPage(TabSheet2); });
    // The help page belongs to the planning step: the toolbar keeps "Programmer" coloured.
    command(TabSheet10, &PlanningPage::helpRequested, [this] { showPage(TabSheet3); });
    command(TabSheet3, &PlanningHelpPage::backRequested, [this] { showPage(TabSheet10); });
    // Cancel leaves planning for the history page and resynchronises the toolbar. Back and help
    // change the page but leave the toolbar as it is.
    command(TabSheet10, &PlanningPage::cancelRequested, [this] {
        showPage(TabSheet1);
        SyncToolbar();
    });
    // TabSheet10Show runs every time the stack lands on the planning page, whichever command
    // switched to it.
    connect(PageControl1, &QStackedWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == TabSheet10)
            m_failures.run([this] { TabSheet10Show(); });
    });
    command(TabSheet9, &OptionsPage::chooseSoundRequested, [this] { m_alerts->ChooseWavFile(); });
    command(TabSheet9, &OptionsPage::playSoundRequested, [this] { m_alerts->PlayWavFile(); });
    command(TabSheet9, &OptionsPage::playBeepRequested, [this] { m_alerts->PlayErrorBeep(); });
    command(TabSheet9, &OptionsPage::testMailRequested, [this] { m_alerts->testMail(); });
    connect(TabSheet9, &OptionsPage::balloonHintsChanged, this, &TForm1::applyHintStyle);
    // connectEditor adds a second currentChanged handler, so both run on every page change, each
    // checking a different page.
    connectEditor();
    connectNetworkPage();
    connectArchiveActions();
    // A backup's row opens its archive on the restore page.
    connect(TabSheet1, &HistoryPage::archiveOpened, this, &TForm1::showRestore);
}

// index is a position in PageControl1, the same one the toolbar's page buttons use.
void TForm1::showToolbarPage(int index)
{
    QWidget *page = PageControl1->widget(index);
    showPage(page);
    if (page == TabSheet1)
        lookedAtBackups();
    else if (page == TabSheet9)
        TabSheet9->focusOptions();
}

void TForm1::connectArchiveActions()
{
    const auto restore = [this](const QString &archive) { showRestore(archive); };
    // Each ArchiveActions binds a page's archive menu to a getter for that page's current archive,
    // tagged "history" or "list". Both send a restore request to showRestore and use m_opener,
    // which buildFrame creates first.
    new ArchiveActions(
        *TabSheet1->archiveMenu(), QStringLiteral("history"), [this] { return TabSheet1->currentArchive(); },
        restore, *m_opener, m_failures);
    new ArchiveActions(
        *TabSheet4->archiveMenu(), QStringLiteral("list"), [this] { return TabSheet4->selectedArchive(); },
        restore, *m_opener, m_failures);
}

void TForm1::showRestore(const QString &archive)
{
    // The page is shown and the toolbar synchronised before the archive opens.
    showPage(m_restorePage);
    SyncToolbar();
    m_restorePage->openArchive(archive);
}

void TForm1::connectNetworkPage()
{
    // The lambdas hold a reference to the object m_network points to, not to the pointer.
    Network::NetworkConnections &network = *m_network;
    connect(TabSheet6, &NetworkPage::testRequested, this,
            m_failures.guard([&network] { network.TestConnection(); }));
    connect(TabSheet6, &NetworkPage::addRequested, this,
            m_failures.guard([&network] { network.AddConnection(); }));
    connect(TabSheet6, &NetworkPage::connectionSelected, this,
            m_failures.guard([&network] { network.SelectConnection(); }));
    connect(TabSheet6, &NetworkPage::deleteRequested, this,
            m_failures.guard([&network] { network.DeleteConnection(); }));
    connect(TabSheet6, &NetworkPage::computerPicked, this,
            [this](const QString &path) { m_failures.run([&] { m_network->PickNetworkComputer(path); }); });
}

void TForm1::connectEditor()
{
    Schedule::ScheduleEditor &editor = *m_editor;
    // One guarded refresh serves three triggers: a change of the edited line, a change of the
    // planning, and switching to the editor page.
    const auto refresh = m_failures.guard([&editor] { editor.RefreshEditor(); });
    connect(TabSheet2, &EditorPage::lineChanged, this, refresh);
    connect(TabSheet10, &PlanningPage::planningChanged, this, refresh);
    connect(PageControl1, &QStackedWidget::currentChanged, this, [this, refresh](int) {
        if (PageControl1->currentWidget() == TabSheet2)
            refresh();
    });
    connect(TabSheet2, &EditorPage::saveRequested, this,
            m_failures.guard([&editor] { editor.SaveEditedLine(); }));
    connect(TabSheet10, &PlanningPage::saveRequested, this,
            m_failures.guard([&editor] { editor.savePlannedLine(); }));
    connect(TabSheet2, &EditorPage::planningRequested, this,
            m_failures.guard([&editor] { editor.showPlanning(); }));
    connect(TabSheet2, &EditorPage::archiveNameRequested, this,
            m_failures.guard([&editor] { editor.showArchiveName(); }));
}

} // namespace Ui
