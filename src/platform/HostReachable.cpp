// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HostReachable.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace Platform {

namespace {

constexpr quint16 kSmbPort = 445;
constexpr int kTimeoutMs = 1000;

} // namespace

bool hostReachable(const QString &host)
{
    // An empty host fails without touching the network.
    if (host.isEmpty())
        return false;
    QTcpSocket socket;
    socket.connectToHost(host, kSmbPort);
    // waitForConnected blocks the calling thread for up to one second.
    const bool answered = socket.waitForConnected(kTimeoutMs);
    // The connection is dropped at once: only the answer to the connect matters.
    socket.abort();
    return answered;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace Platform
