// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MainWindowFixture.h"

#include <QDir>
#include <QFile>

#include "platform/SodiumDataProtection.h"
#include "support/NoPause.h"

MainWindowFixture::MainWindowFixture()
{
    auto recording = std::make_unique<RecordingShell>();
    shell = recording.get();
    services.shell = std::move(recording);
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    services.dialogs = std::move(scripted);
    services.protection = std::make_unique<Platform::SodiumDataProtection>();
    auto countingSound = std::make_unique<CountingSound>();
    sound = countingSound.get();
    services.sound = std::move(countingSound);
    auto recordingNotifier = std::make_unique<RecordingNotifier>();
    notifier = recordingNotifier.get();
    services.notifier = std::move(recordingNotifier);
    auto scriptedVolumes = std::make_unique<ScriptedVolumes>();
    volumes = scriptedVolumes.get();
    services.volumes = std::move(scriptedVolumes);
    auto recordingEject = std::make_unique<RecordingEject>();
    eject = recordingEject.get();
    services.eject = std::move(recordingEject);
    services.pause = std::make_unique<NoPause>();
    auto recordingShares = std::make_unique<RecordingShares>();
    shares = recordingShares.get();
    services.shares = std::move(recordingShares);
    auto settableClock = std::make_unique<SettableClock>();
    clock = settableClock.get();
    services.clock = std::move(settableClock);
}

MainWindowFixture::~MainWindowFixture() = default;

Ui::TForm1 &MainWindowFixture::start(const QStringList &arguments)
{
    window = std::make_unique<Ui::TForm1>(services, arguments);
    window->show();
    return *window;
}

void MainWindowFixture::writeSettings(const QByteArray &content)
{
    QDir().mkpath(home.dataFolder());
    QFile file(dataFile(QStringLiteral("serie.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}
