// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RecordingShell.h"

// Every request is recorded before the reply, so a test sees what was asked even when answer is
// set to false.
bool RecordingShell::open(const QString &fileOrUrl)
{
    opened.append(fileOrUrl);
    return answer;
}

bool RecordingShell::explore(const QString &folder)
{
    explored.append(folder);
    return answer;
}

bool RecordingShell::startDetached(const QString &program, const QStringList &)
{
    started.append(program);
    return answer;
}
