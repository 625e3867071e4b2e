// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CanberraSound.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

// Against libcanberra's real context, whatever sound output this machine has.
TEST(CanberraSound, AFileThatCannotBeReadIsAFailureNotACrash)
{
    QTemporaryDir folder;
    Platform::CanberraSound sound;
    EXPECT_FALSE(sound.playFile(folder.path() + QStringLiteral("/absent.wav")));
    EXPECT_FALSE(sound.playFile(folder.path())) << "a folder is no sound";

    // The bell and the tone either play or fail quietly; the tone waits for the bell.
    sound.beep();
    sound.playTone(100, 500);
    QCoreApplication::processEvents();
}
