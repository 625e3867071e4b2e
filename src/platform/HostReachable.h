// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Platform {

// Whether a network computer answers: a TCP connection to its file-sharing
// (SMB) port within one second.
bool hostReachable(const QString &host);

// A loopback name or address: this computer, where a login may go unencrypted.
bool isLoopbackHost(const QString &host);

} // namespace Platform
