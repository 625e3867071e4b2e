// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QList>
#include <QString>

#include "core/MessageLabels.h"
#include "core/Options.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTreeView;
class QWidget;

namespace Backup {

// The job under way or next to run, and the idle flag.
struct CurrentJob
{
    QLineEdit *Edit3 = nullptr;     // source
    QLineEdit *Edit4 = nullptr;     // target
    QLineEdit *Edit2 = nullptr;     // filter
    QCheckBox *CheckBox1 = nullptr; // subfolders
    QLineEdit *Edit12 = nullptr;    // "true" when no job runs
};

// A copy of the last finished job (GroupBox5).
struct LastJob
{
    QLineEdit *Edit16 = nullptr;     // source
    QLineEdit *Edit17 = nullptr;     // target
    QLineEdit *Edit18 = nullptr;     // filter
    QCheckBox *CheckBox11 = nullptr; // subfolders
};

// The status bar's words before each counter, read when a counter is shown.
struct CounterLabels
{
    QLabel *Label19 = nullptr; // "Fichiers traités"
    QLabel *Label20 = nullptr; // "Fichiers copiés"
    QLabel *Label21 = nullptr; // "Répertoires scannés"
};

// The reasons a job is refused, read when the refusal is said.
struct RefusalLabels
{
    QLabel *Label44 = nullptr; // same folder refused
    QLabel *Label45 = nullptr; // system drive refused
    QLabel *Label46 = nullptr; // a backup already runs
};

// Labels whose captions the job's texts are made of, read when a text is built.
struct MessageLabels
{
    CounterLabels counters;
    RefusalLabels refusals;
};

// The window's own progress panel, status bar and stop button.
struct FrameIndicators
{
    QList<QLabel *> statusPanels;            // the three panels of StatusBar1
    QLabel *Label5 = nullptr;                // the file or entry being handled
    QProgressBar *AbMeter1 = nullptr;        // archive progress
    QProgressBar *AbMeter2 = nullptr;        // item and save progress
    QLabel *progressText = nullptr;          // bytes done of total, speed, time left
    QAbstractButton *SpeedButton9 = nullptr; // "Arrêter la sauvegarde"
};

// The job under way as the history page sums it up.
struct HistoryIndicators
{
    QGroupBox *GroupBox4 = nullptr; // its caption starts the tray hint
    QLineEdit *Edit24 = nullptr;    // save progress of the archive in percent
};

// The editor's start and stop commands: one of them shows at a time.
struct EditorCommands
{
    QWidget *JvXPBar3 = nullptr; // "Lancer sauvegarde"
    QWidget *JvXPBar6 = nullptr; // "Arrêter sauvegarde"
};

// The commands on the selected backup line, out of reach while a job runs.
struct LineCommands
{
    QList<QAbstractButton *> commands;  // the six commands on the selected backup line
    std::function<bool()> lineSelected; // a backup line is selected: its commands apply
};

// What shows the job's progress on the main window, one part from each page that holds some.
struct JobIndicators
{
    FrameIndicators frame;
    HistoryIndicators history;
    EditorCommands editor;
    LineCommands lines;
    QTreeView *ListView3 = nullptr; // copied files
};

struct TrayIndicator
{
    // An empty hint: no backup runs, the tray tells of the backups on its own.
    std::function<void(const QString &hint)> setHint;
    std::function<void(bool animated)> setAnimated;
};

// The prompt window's file label, its two bars and its line of sizes; any may be missing.
struct PromptIndicators
{
    QLabel *Label5 = nullptr;
    QProgressBar *ProgressBar1 = nullptr; // archive progress
    QProgressBar *ProgressBar2 = nullptr; // item progress
    QLabel *progressText = nullptr;       // bytes done of total, speed, time left
};

struct JobControls
{
    Core::MessageLabels texts; // the interface language's texts of the job
    CurrentJob current;
    LastJob last;
    Core::OptionsSource options; // the log switch and the archives' options
    MessageLabels labels;
    JobIndicators indicators;
    TrayIndicator tray;
    PromptIndicators prompt;
};

} // namespace Backup
