// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

#include <QList>
#include <QObject>

#include "platform/Sound.h"

struct ca_context;
class QTemporaryFile;

namespace Platform {

// Plays the freedesktop sound theme's events, sound files and generated tones
// through libcanberra.
class CanberraSound final : public Sound
{
public:
    CanberraSound();
    ~CanberraSound() override;
    CanberraSound(const CanberraSound &) = delete;
    CanberraSound &operator=(const CanberraSound &) = delete;

    bool beep() override;
    bool playFile(const QString &path) override;
    void playTone(int frequencyHz, int durationMs) override;

private:
    struct Tone
    {
        int frequencyHz;
        int durationMs;
    };

    // Starts a sound described by key/value pairs; counts it while it plays.
    bool play(std::initializer_list<std::pair<const char *, QByteArray>> properties);
    void soundEnded();
    void startTone(const Tone &tone);

    ca_context *m_context = nullptr; // kept: sounds play after play() has returned
    QObject m_receiver;              // where libcanberra's threads report a sound's end
    int m_playing = 0;
    QList<Tone> m_waitingTones;
    std::vector<std::unique_ptr<QTemporaryFile>> m_toneFiles; // read by the sound server while it plays
};

} // namespace Platform
