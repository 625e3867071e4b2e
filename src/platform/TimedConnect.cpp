// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TimedConnect.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace Platform {

int connectWithin(int family, int type, int protocol, const sockaddr *address, socklen_t length,
                  int timeoutMs)
{
    // The socket is non-blocking, so connect() returns EINPROGRESS at once instead of waiting out
    // the system's own timeout. The returned socket stays non-blocking.
    const int fd = socket(family, type | SOCK_CLOEXEC | SOCK_NONBLOCK, protocol);
    if (fd < 0)
        return -1;
    if (connect(fd, address, length) == 0)
        return fd;
    int error = errno;
    if (error == EINPROGRESS) {
        pollfd wait{fd, POLLOUT, 0};
        socklen_t size = sizeof error;
        int ready = 0;
        do
            ready = poll(&wait, 1, timeoutMs);
        while (ready < 0 && errno == EINTR);
        // Once poll reports the socket writable, SO_ERROR holds the outcome of the connection. A
        // poll that times out or fails counts as ETIMEDOUT, and an interrupted poll restarts with
        // the full timeout.
        error = ready == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 ? error : ETIMEDOUT;
    }
    if (error == 0)
        return fd;
    close(fd);
    return -1;
}

} // namespace Platform
