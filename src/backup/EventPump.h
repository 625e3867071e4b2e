// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Backup {

// Lets the events that wait run, between scanned entries and in progress
// handlers. Calls the program hands over (a queued stop, a timer's work)
// run at every call; everything else (input, paint, layout, sockets) at most
// once every few milliseconds: polling for them at every one of
// thousands of entries cost a fifth of an update's time, and a window served
// this often looks and answers the same.
void letPendingEventsRun();

} // namespace Backup
