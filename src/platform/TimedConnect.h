// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/socket.h>

namespace Platform {

// A TCP socket connected to the address within timeoutMs, or -1. The caller
// owns the socket. Lets a client bound the connection alone, apart from what
// its protocol says after.
int connectWithin(int family, int type, int protocol, const sockaddr *address, socklen_t length,
                  int timeoutMs);

} // namespace Platform
