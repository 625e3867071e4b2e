// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTime>

#include "alerts/AlertMessages.h"
#include "backup/JobMessages.h"
#include "backup/ProgressMessages.h"
#include "devices/DeviceMessages.h"
#include "journal/ListViews.h"
#include "journal/LogFile.h"
#include "journal/LogLines.h"
#include "journal/Rows.h"
#include "journal/ShownRows.h"
#include "network/NetworkMessages.h"
#include "platform/DriveDesignation.h"
#include "platform/Services.h"
#include "schedule/ClockMessages.h"
#include "schedule/EditorMessages.h"
#include "schedule/ScheduleEditor.h"
#include "schedule/ScheduleLine.h"
#include "ui/ArchiveActions.h"
#include "ui/BackupStatus.h"
#include "ui/CopiedFilesPage.h"
#include "ui/EditorPage.h"
#include "ui/HeaderToolbar.h"
#include "ui/HistoryPage.h"
#include "ui/MessageLabelsPage.h"
#include "ui/NetworkPage.h"
#include "ui/OpenerMessages.h"
#include "ui/OptionsPage.h"
#include "ui/PlanningHelpPage.h"
#include "ui/PlanningPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/StatusLabelsPage.h"
#include "ui/StatusMessages.h"
#include "ui/TForm1.h"
#include "ui/TaskPaneBar.h"
#include "ui/WindowMessages.h"
#include "ui/restore/RestoreMessages.h"
#include "ui/restore/RestorePage.h"

// The main window's pages, in the design's order, and the editor that spans two of them. Part of TForm1.
namespace Ui {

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
        return m_editor ? m_editor->planningText(line) : QString();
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
        m_rows->addHistoryRow(Journal::HistoryRows::error(now, message, false));
        if (options().logFile)
            Journal::WriteLogLine(Journal::LogLines::error(now, message));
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
                archives.append(localArchive(lineArchive(line)));
        }
        return archives;
    };
    m_restorePage =
        m_registry.make<RestorePage>(PageControl1, QStringLiteral("restorePage"), m_registry,
                                     RestoreLinks{*m_services.dialogs, messageLabels(), lineArchives,
                                                  [this] { return options().archivePassword; }});
    for (QWidget *page : {static_cast<QWidget *>(TabSheet1), static_cast<QWidget *>(TabSheet2),
                          static_cast<QWidget *>(TabSheet3), static_cast<QWidget *>(TabSheet4),
                          static_cast<QWidget *>(TabSheet5), static_cast<QWidget *>(TabSheet6),
                          static_cast<QWidget *>(TabSheet7), static_cast<QWidget *>(TabSheet8),
                          static_cast<QWidget *>(TabSheet9), static_cast<QWidget *>(TabSheet10), TabSheet11,
                          static_cast<QWidget *>(m_restorePage)})
        PageControl1->addWidget(page);
    Q_ASSERT(PageControl1->indexOf(m_restorePage) == HeaderToolbar::kRestorePageIndex);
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

void TForm1::showPage(QWidget *page)
{
    PageControl1->setCurrentWidget(page);
}

void TForm1::TabSheet10Show()
{
    const Schedule::ScheduleLine line = m_editor->editedLine();
    TabSheet10->showJob(line.source, line.filter, Platform::readableTarget(line.target));
}

} // namespace Ui
