// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>

namespace Platform {

// Processes of this user, found by the executable file they run.
namespace RunningPrograms {

// The first process (in process-number order) of this user whose executable
// is the file at executablePath; a process whose file was replaced while it
// runs still counts.
std::optional<qint64> find(const QString &executablePath);
// Asks the process to end in order (SIGTERM); false when it cannot be asked.
bool askToEnd(qint64 pid);
// True once the process is gone or has ended and waits to be reaped.
bool hasEnded(qint64 pid);

} // namespace RunningPrograms

} // namespace Platform
