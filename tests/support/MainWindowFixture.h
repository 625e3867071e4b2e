// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "platform/Services.h"
#include "support/CountingSound.h"
#include "support/Named.h"
#include "support/RecordingEject.h"
#include "support/RecordingNotifier.h"
#include "support/RecordingShares.h"
#include "support/RecordingShell.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedVolumes.h"
#include "support/SettableClock.h"
#include "support/TempHome.h"
#include "ui/TForm1.h"

// A fresh HOME and a main window built on scripted dialogs and a recording
// shell; the window is made by start(), so a test can lay files down first.
class MainWindowFixture : public ::testing::Test
{
protected:
    MainWindowFixture();
    ~MainWindowFixture() override;

    Ui::TForm1 &start(const QStringList &arguments = {});
    // Writes the data folder's serie.ini as an earlier run would have left it.
    // By default the beep is on and the e-mail off, so a failure shows no e-mail validation message.
    void writeSettings(const QByteArray &content = "[Form1]\r\nCheckBox_13=1\r\nCheckBox_16=0\r\n");
    QString dataFile(const QString &name) const { return home.dataFolder() + QLatin1Char('/') + name; }

    TempHome home;
    RecordingShell *shell = nullptr;
    ScriptedDialogs *dialogs = nullptr;
    CountingSound *sound = nullptr;
    RecordingNotifier *notifier = nullptr;
    // Reports nothing by itself: a test emits volumeArrived as a stick would.
    ScriptedVolumes *volumes = nullptr;
    RecordingEject *eject = nullptr;
    RecordingShares *shares = nullptr;
    SettableClock *clock = nullptr;
    Platform::Services services;
    std::unique_ptr<Ui::TForm1> window;
};
