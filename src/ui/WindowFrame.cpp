// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "journal/LogPurge.h"
#include "platform/Services.h"
#include "ui/DesktopOpener.h"
#include "ui/EditorPage.h"
#include "ui/GradientPanel.h"
#include "ui/HeaderToolbar.h"
#include "ui/HistoryPage.h"
#include "ui/Icons.h"
#include "ui/MainMenu.h"
#include "ui/PageMenu.h"
#include "ui/SourceFolderPicker.h"
#include "ui/TAboutBox.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"
#include "ui/TrayIcon.h"

// The main window's frame: toolbar, page stack, progress panel, bottom buttons, status bar, timers. Part of
// TForm1.
namespace Ui {

// Order matters here. buildPages() must run before TabSheet2->addSourcePicker(), and
// connectCommands() runs last because it connects the tray, Form2, AboutBox, m_purge, the pages
// and whatever buildJob() builds.
void TForm1::buildFrame()
{
    m_opener = std::make_unique<DesktopOpener>(*m_services.shell, *m_services.dialogs, this, messageLabels());
    // Made through the registry so it can be found by name, then hidden straight away.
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
    // PageMenu gets the toolbar's page buttons and the Affichage1 menu.
    new PageMenu(*menus->Affichage1, Panel4->pageButtons());

    PageControl1 = m_registry.make<QStackedWidget>(central, QStringLiteral("PageControl1"));
    // A stretch of 1 gives the page stack all the spare height, while the progress panel, buttons
    // and status bar keep their natural heights.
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
    // Only AbMeter1's highlight colour changes; AbMeter2 keeps the default palette.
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
    // The stop button starts disabled, as no job runs while the window is being built.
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
    // The stretch keeps Réduire and the stop button on the left and pushes Quitter to the right
    // edge.
    bottom->addStretch();
    bottom->addWidget(SpeedButton10);
    layout->addWidget(Panel1);

    StatusBar1 = m_registry.make<QStatusBar>(this, QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    // Shares of the width rather than fixed widths: at 800 pixels each panel holds its counter's text
    // ("Répertoires scannés : 12345"), the third one too.
    for (const int share : {3, 3, 2}) {
        auto *panel = new QLabel(StatusBar1);
        // The size is read before the append, so the panels are named statusPanel0, statusPanel1
        // and statusPanel2.
        panel->setObjectName(QStringLiteral("statusPanel%1").arg(statusPanels.size()));
        panel->setMinimumWidth(50);
        panel->setAlignment(share == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        StatusBar1->addWidget(panel, share);
        statusPanels.append(panel);
    }

    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    Timer3 = new QTimer(this);
    // Named, so that tests find them as they find the controls.
    for (const auto &[timer, name] : {std::pair{Timer1, "Timer1"}, {Timer2, "Timer2"}, {Timer3, "Timer3"}})
        timer->setObjectName(QString::fromLatin1(name));
    // Timer2 fires once, one second after it is started. Timer3 repeats every six seconds. None of
    // the timers is started here, and Timer1's interval is not set here.
    Timer2->setInterval(1000);
    Timer2->setSingleShot(true);
    Timer3->setInterval(6000);
    connect(Timer2, &QTimer::timeout, this, m_failures.guard([this] { Timer2Timer(); }));
    connect(Timer3, &QTimer::timeout, this, m_failures.guard([this] { Timer3Timer(); }));

    tray = new TrayIcon(Icons::program(), this);
    setWindowIcon(Icons::program());
    AboutBox = new TAboutBox(*m_services.shell, this);
    Form2 = new TForm2(*m_services.dialogs, m_failures, this);
    // Purging gets the option source and a callback that runs QCoreApplication::processEvents(),
    // so the event loop can be pumped while logs are purged.
    m_purge = std::make_unique<Journal::LogPurge>(
        Journal::LogPurge::Settings{optionsSource(), [] { QCoreApplication::processEvents(); }});
    // This needs TabSheet2, so it must follow buildPages().
    sourcePicker = TabSheet2->addSourcePicker(*m_services.dialogs, m_failures, messageLabels());
    buildJob();
    buildClock();
    buildLanguage();
    connectCommands();
}

void TForm1::showIdleJob()
{
    // No job, nothing to show: empty fields and bars rather than the last job's paths.
    TabSheet1->showIdleJob();
    // reset() puts each bar back to its no-value state, so neither shows the last job's
    // percentage.
    Label5->clear();
    for (QProgressBar *meter : {AbMeter1, AbMeter2})
        meter->reset();
}

} // namespace Ui
