// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Backup {

// Lets the events that wait run, between scanned entries and in progress
// handlers. Events posted by the program itself (a queued stop, a timer's
// work handed over) run at every call; the system's (input, paint, sockets)
// at most once every few milliseconds: polling for them at every one of
// thousands of entries cost a fifth of an update's time, and a window served
// this often looks and answers the same.
void LetPendingEventsRun();

} // namespace Backup
