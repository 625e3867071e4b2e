// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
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
#include "ui/WindowMessages.h"
#include "ui/restore/RestoreMessages.h"
#include "ui/restore/RestorePage.h"

// The main window's pages, in the design's order, and the editor that spans two of them. Part of TForm1.
namespace Ui {

// Makes every page through the registry under its design object name, wires the schedule list's
// hooks, and finally builds the editor. The job objects are touched only inside hooks, when those
// are called.
void TForm1::buildPages()
{
    TabSheet1 = m_registry.make<HistoryPage>(PageControl1, QStringLiteral("TabSheet1"), m_registry,
                                             *m_services.shares);
    TabSheet2 = m_registry.make<EditorPage>(PageControl1, QStringLiteral("TabSheet2"), m_registry);
    TabSheet3 = m_registry.make<PlanningHelpPage>(PageControl1, QStringLiteral("TabSheet3"), m_registry);
    Schedule::ScheduleHooks scheduleHooks;
    scheduleHooks.openEditor = [this] {
        PageControl1->setCurrentWidget(TabSheet2);
        SyncToolbar();
    };
    scheduleHooks.planningText = [this](const Schedule::ScheduleLine &line) {
        // m_editor is made at the end of this function and m_status elsewhere, so a call that
        // comes before either exists gets an empty text instead of a null dereference.
        return m_editor ? m_editor->planningText(line) : QString();
    };
    scheduleHooks.lastRunText = [this](const Schedule::ScheduleLine &line) {
        return m_status ? m_status->lineText(line) : QString();
    };
    // A newly created schedule file brings the window up on the line editor.
    scheduleHooks.fileCreated = [this] {
        show();
        PageControl1->setCurrentWidget(TabSheet2);
        SyncToolbar();
    };
    scheduleHooks.lineSkipped = [this](const QString &message) {
        // Reported without the failure handler, which would stop a backup under way.
        const QTime now = QTime::currentTime();
        m_rows->addHistoryRow(Journal::HistoryRows::error(now, message, false));
        // The log file is written only when that option is on; the history row is added either
        // way.
        if (options().logFile)
            Journal::WriteLogLine(Journal::LogLines::error(now, message));
    };
    scheduleHooks.lineSelected = [this](const Schedule::ScheduleLine &line) { TabSheet2->showLine(line); };
    TabSheet4 = m_registry.make<ScheduleListPage>(PageControl1, QStringLiteral("TabSheet4"), m_registry,
                                                  m_failures, scheduleHooks, *m_services.shares);
    TabSheet5 = m_registry.make<StatusLabelsPage>(PageControl1, QStringLiteral("TabSheet5"), m_registry);
    TabSheet6 = m_registry.make<NetworkPage>(PageControl1, QStringLiteral("TabSheet6"), m_registry,
                                             *m_services.shares);
    TabSheet7 = m_registry.make<MessageLabelsPage>(PageControl1, QStringLiteral("TabSheet7"), m_registry);
    // Every message list, WindowMessages::All among them, is handed to TabSheet7 so that the page
    // holds them all.
    TabSheet7->addMessages(m_registry,
                           {Schedule::Messages::All, Schedule::ClockMessages::All, StatusMessages::All,
                            Backup::ProgressMessages::All, Devices::Messages::All, Alerts::Messages::All,
                            Network::Messages::All, OpenerMessages::All, WindowMessages::All,
                            Backup::Messages::All, Journal::RowMessages::All, RestoreMessages::All});
    TabSheet8 = m_registry.make<CopiedFilesPage>(PageControl1, QStringLiteral("TabSheet8"), m_registry);
    TabSheet9 = m_registry.make<OptionsPage>(PageControl1, QStringLiteral("TabSheet9"), m_registry);
    TabSheet10 = m_registry.make<PlanningPage>(PageControl1, QStringLiteral("TabSheet10"), m_registry);
    TabSheet10->setTexts(messageLabels());
    // TabSheet11 is a plain widget with no content of its own, yet it still takes its place in the
    // stack's order.
    TabSheet11 = m_registry.make<QWidget>(PageControl1, QStringLiteral("TabSheet11"));
    m_restorePage = m_registry.make<RestorePage>(PageControl1, QStringLiteral("restorePage"), m_registry,
                                                 RestoreLinks{*m_services.dialogs, messageLabels(),
                                                              [this] { return TabSheet4->lineArchives(); },
                                                              [this] { return options().archivePassword; }});
    // Casting each pointer to QWidget* gives the braced list a single element type; adding them in
    // this order gives stack indexes 0 to 11, with the restore page last.
    for (QWidget *page : {static_cast<QWidget *>(TabSheet1), static_cast<QWidget *>(TabSheet2),
                          static_cast<QWidget *>(TabSheet3), static_cast<QWidget *>(TabSheet4),
                          static_cast<QWidget *>(TabSheet5), static_cast<QWidget *>(TabSheet6),
                          static_cast<QWidget *>(TabSheet7), static_cast<QWidget *>(TabSheet8),
                          static_cast<QWidget *>(TabSheet9), static_cast<QWidget *>(TabSheet10), TabSheet11,
                          static_cast<QWidget *>(m_restorePage)})
        PageControl1->addWidget(page);
    // Q_ASSERT checks only in debug builds; a page inserted or removed before the restore page
    // would shift its index away from the one the toolbar uses.
    Q_ASSERT(PageControl1->indexOf(m_restorePage) == HeaderToolbar::kRestorePageIndex);
    PageControl1->setCurrentWidget(TabSheet1);

    // The editor reads the line fields of TabSheet2, the planning fields of TabSheet10 and a
    // summary held by TabSheet7.
    const Schedule::EditorControls editor{TabSheet2->lineFields(), TabSheet10->planningFields(),
                                          TabSheet7->backupSummary()};
    const Schedule::EditorMessages messages{TabSheet10->captions(), TabSheet7->editorWords(),
                                            messageLabels()};
    Schedule::EditorHooks hooks;
    // These hooks let the editor switch pages and resync the toolbar without knowing the window.
    hooks.showList = [this] { showPage(TabSheet4); };
    hooks.syncToolbar = [this] { SyncToolbar(); };
    hooks.showPlanning = [this] {
        showPage(TabSheet10);
        SyncToolbar();
    };
    hooks.linePlanned = [this] { TabSheet9->startClock(); };
    // The editor is made last, once TabSheet4's lines and the pages above exist; until then the
    // planningText hook returns an empty string.
    m_editor = std::make_unique<Schedule::ScheduleEditor>(editor, messages, TabSheet4->lines(),
                                                          *m_services.dialogs, hooks);
}

void TForm1::showPage(QWidget *page)
{
    PageControl1->setCurrentWidget(page);
}

// Shows the line being edited on the planning page, with its target turned into readable form by
// Platform::readableTarget.
void TForm1::TabSheet10Show()
{
    const Schedule::ScheduleLine line = m_editor->editedLine();
    TabSheet10->showJob(line.source, line.filter, Platform::readableTarget(line.target));
}

} // namespace Ui
