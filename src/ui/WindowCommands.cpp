// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "backup/BackupJob.h"
#include "journal/ListViews.h"
#include "journal/LogPurge.h"
#include "journal/ShownRows.h"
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
#include "ui/NetworkNeighbourhood.h"
#include "ui/NetworkPage.h"
#include "ui/OptionsPage.h"
#include "ui/PlanningHelpPage.h"
#include "ui/PlanningPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/TAboutBox.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"
#include "ui/TaskPaneBar.h"
#include "ui/TrayIcon.h"
#include "ui/WindowMessages.h"
#include "ui/restore/RestorePage.h"

// The main window's commands: toolbar, menus, buttons and lists bound to what they do. Part of TForm1.
namespace Ui {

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
        Platform::ensureDataFolder();
        m_lang->ExportLangStrings();
    });
    command(menus->Exportertextes2, &QAction::triggered, [this] {
        Platform::ensureDataFolder();
        Lang::ExportHistoryLangStrings(*Form2->Listview1, Platform::DataFolder());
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
    command(TabSheet9->Button34, &QPushButton::clicked, [this] { m_alerts->testMail(); });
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
        [this] { return localArchive(Journal::archiveOfHistoryRow(TabSheet1->ListView1->currentIndex())); },
        [this](const QString &archive) { showRestore(archive); }, *m_opener, m_failures);
    new ArchiveActions(
        *TabSheet4->PopupMenu2, QStringLiteral("list"),
        [this] {
            const std::optional<Schedule::ScheduleLine> line = TabSheet4->lines().selectedLine();
            return line ? localArchive(lineArchive(*line)) : QString();
        },
        [this](const QString &archive) { showRestore(archive); }, *m_opener, m_failures);
}

void TForm1::connectRestorePage()
{
    connect(Panel4->restoreButton, &QToolButton::clicked, this, [this] { showPage(m_restorePage); });
    // A backup's row opens its archive there.
    connect(TabSheet1->ListView1, &QTreeView::doubleClicked, this, [this](const QModelIndex &row) {
        const QString archive = localArchive(Journal::archiveOfHistoryRow(row));
        if (!archive.isEmpty())
            showRestore(archive);
    });
}

void TForm1::showRestore(const QString &archive)
{
    showPage(m_restorePage);
    SyncToolbar();
    m_restorePage->openArchive(archive);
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
            m_failures.guard([&editor] { editor.savePlannedLine(); }));
    connect(TabSheet2->nextButton, &QPushButton::clicked, this,
            m_failures.guard([&editor] { editor.showPlanning(); }));
    connect(TabSheet2->Button39, &QPushButton::clicked, this,
            m_failures.guard([&editor] { editor.showArchiveName(); }));
}

} // namespace Ui
