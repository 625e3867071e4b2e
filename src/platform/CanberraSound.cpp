// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CanberraSound.h"

#include <canberra.h>
#include <cmath>
#include <numbers>

#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>

namespace Platform {

namespace {

constexpr int kSampleRate = 22050;
constexpr double kAmplitude = 0.6 * 32767;
// 110 samples at this rate (22050 / 200 = 110.25, truncated).
constexpr int kFadeSamples = kSampleRate / 200; // 5 ms each end, so the tone does not click

// A mono 16-bit PCM WAV file of a sine tone.
QByteArray sineWave(int frequencyHz, int durationMs)
{
    // Multiplied in 64 bits before dividing; 250 ms gives 22050 * 250 / 1000 = 5512 samples, the
    // half sample dropped.
    const qint32 samples = static_cast<qint32>(qint64(kSampleRate) * durationMs / 1000);
    QByteArray wave;
    QDataStream out(&wave, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto tag = [&out](const char *fourCc) { out.writeRawData(fourCc, 4); };
    tag("RIFF");
    // The RIFF size counts all that follows this field: 36 header bytes plus two bytes per sample.
    out << qint32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    // The fmt chunk: 16 bytes long, PCM format, one channel, the sample rate, bytes per second,
    // two bytes per frame, 16 bits per sample.
    out << qint32(16) << qint16(1) << qint16(1) << qint32(kSampleRate) << qint32(kSampleRate * 2) << qint16(2)
        << qint16(16);
    tag("data");
    out << qint32(samples * 2);
    for (qint32 i = 0; i < samples; ++i) {
        // Rises from 0 over the first kFadeSamples and falls to 0 at the last sample, staying 1
        // between; at i = 55 it is 0.5.
        const double envelope =
            std::min({1.0, double(i) / kFadeSamples, double(samples - 1 - i) / kFadeSamples});
        const double value = std::sin(2 * std::numbers::pi * frequencyHz * i / kSampleRate);
        out << qint16(std::lround(kAmplitude * envelope * value));
    }
    return wave;
}

} // namespace

CanberraSound::CanberraSound()
{
    // A null context makes every later play() return false.
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return;
    }
    ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Kestrivane", CA_PROP_APPLICATION_ID,
                            "kestrivane", nullptr);
}

CanberraSound::~CanberraSound()
{
    // Ends the sounds still playing; their reports to m_receiver are dropped with it.
    if (m_context)
        ca_context_destroy(m_context);
}

bool CanberraSound::play(std::initializer_list<std::pair<const char *, QByteArray>> properties)
{
    if (!m_context)
        return false;
    ca_proplist *list = nullptr;
    if (ca_proplist_create(&list) != CA_SUCCESS)
        return false;
    for (const auto &[key, value] : properties)
        ca_proplist_sets(list, key, value.constData());
    // Runs on a libcanberra thread; the queued call brings soundEnded() onto m_receiver's thread,
    // so the count and the lists are only touched there.
    const auto ended = [](ca_context *, uint32_t, int, void *self) {
        auto *sound = static_cast<CanberraSound *>(self);
        QMetaObject::invokeMethod(
            &sound->m_receiver, [sound] { sound->soundEnded(); }, Qt::QueuedConnection);
    };
    const bool started = ca_context_play_full(m_context, 0, list, ended, this) == CA_SUCCESS;
    ca_proplist_destroy(list);
    // Counted only when started, as only then does the ended callback come to take it off.
    if (started)
        ++m_playing;
    return started;
}

bool CanberraSound::beep()
{
    return play({{CA_PROP_EVENT_ID, "bell"}, {CA_PROP_EVENT_DESCRIPTION, "Kestrivane"}});
}

bool CanberraSound::playFile(const QString &path)
{
    return play({{CA_PROP_MEDIA_FILENAME, QFile::encodeName(path)},
                 {CA_PROP_MEDIA_ROLE, "event"},
                 {CA_PROP_CANBERRA_CACHE_CONTROL, "never"}});
}

void CanberraSound::playTone(int frequencyHz, int durationMs)
{
    const Tone tone{frequencyHz, durationMs};
    // Any sound playing, beeps and files too, puts the tone in the queue, so tones never play over
    // each other.
    if (m_playing > 0)
        m_waitingTones.append(tone);
    else
        startTone(tone);
}

void CanberraSound::soundEnded()
{
    if (m_playing > 0)
        --m_playing;
    // A tone that fails to start leaves the count at zero, so the loop goes on to the next one.
    while (m_playing == 0 && !m_waitingTones.isEmpty())
        startTone(m_waitingTones.takeFirst());
    // The files are removed only when nothing plays, as the sound server may still be reading
    // them.
    if (m_playing == 0)
        m_toneFiles.clear();
}

void CanberraSound::startTone(const Tone &tone)
{
    auto file =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/kestrivane-tone-XXXXXX.wav"));
    // A tone whose file cannot be written is dropped; the flush lets the server read the bytes
    // when it opens the file by name.
    if (!file->open() || file->write(sineWave(tone.frequencyHz, tone.durationMs)) < 0 || !file->flush())
        return;
    // If playing fails, the file is removed as the pointer goes out of scope.
    if (playFile(file->fileName()))
        m_toneFiles.push_back(std::move(file));
}

} // namespace Platform
