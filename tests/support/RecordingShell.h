// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "platform/Shell.h"

// A desktop shell that records the requests instead of starting anything.
class RecordingShell final : public Platform::Shell
{
public:
    bool open(const QString &fileOrUrl) override;
    bool explore(const QString &folder) override;
    bool startDetached(const QString &program, const QStringList &arguments = {}) override;

    bool answer = true;   // what every request reports back
    QStringList opened;   // files and addresses handed to open()
    QStringList explored; // folders handed to explore()
    QStringList started;  // programs handed to startDetached()
};
