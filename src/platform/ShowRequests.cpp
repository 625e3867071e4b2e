// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShowRequests.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

namespace Platform {

namespace {

// Each message is a whole line ending in a newline, so the reader can tell a request is complete
// with canReadLine() and compare it byte for byte. kLongestRequest limits how much either side
// buffers while it waits for that newline.
const QByteArray kShow = QByteArrayLiteral("show\n");
const QByteArray kBusyQuestion = QByteArrayLiteral("busy?\n");
const QByteArray kBusy = QByteArrayLiteral("busy\n");
const QByteArray kIdle = QByteArrayLiteral("idle\n");
constexpr int kWaitMs = 2000;
constexpr qint64 kLongestRequest = 16;

// Only a folder of this user that no one else may enter keeps another user from standing in.
bool privateFolder(const QString &path)
{
    // lstat does not follow a symbolic link, so a runtime path that is a link fails here and the
    // socket falls back to /tmp. The folder must be owned by this user and have no group or other
    // permission bits set.
    struct stat info = {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// Whatever stands at the path must be this user's socket before a request goes there.
bool ownSocket(const QString &path)
{
    // This check stops a missing path, a plain file or another user's socket at the same place
    // from being connected to or removed.
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_uid == ::getuid();
}

} // namespace

QString showSocketPath(const QString &name)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (privateFolder(runtime))
        return runtime + QLatin1Char('/') + name + QStringLiteral(".show");
    // Example: with XDG_RUNTIME_DIR unset or not private, the name "app" for user 1000 gives
    // /tmp/app-1000.show.
    return QStringLiteral("/tmp/%1-%2.show").arg(name).arg(::getuid());
}

ShowRequestServer::ShowRequestServer(const QString &name, QObject *parent)
    : QObject(parent)
    , m_path(showSocketPath(name))
    , m_server(new QLocalServer(this))
{
    // UserAccessOption limits the socket's permissions to this user, which matters most for the
    // /tmp fallback.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &ShowRequestServer::accept);
}

QString ShowRequestServer::error() const
{
    return m_server->errorString();
}

bool ShowRequestServer::listen()
{
    // Only this user's own socket is removed; anything else in the way makes listen() fail.
    if (ownSocket(m_path))
        QLocalServer::removeServer(m_path);
    return m_server->listen(m_path);
}

void ShowRequestServer::accept()
{
    // All pending connections are handled in one pass, because one newConnection signal may stand
    // for several clients.
    while (QLocalSocket *client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            // A request can arrive in pieces. If more than kLongestRequest bytes arrive with no
            // newline yet, the connection is closed rather than buffered without limit.
            if (!client->canReadLine()) {
                // Nothing but a short line is ever sent.
                if (client->bytesAvailable() > kLongestRequest)
                    client->abort();
                return;
            }
            const QByteArray request = client->readLine();
            if (request == kShow) {
                emit showRequested();
            } else if (request == kBusyQuestion) {
                // When no busy query has been set, the answer is idle.
                client->write(m_busy && m_busy() ? kBusy : kIdle);
                client->flush();
            }
            // Only one line is handled per connection, and an unknown line gets no reply. Anything
            // sent after that line is dropped when the client is disconnected.
            client->disconnectFromServer();
        });
    }
}

std::optional<bool> askWhetherBusy(const QString &name)
{
    const QString path = showSocketPath(name);
    // This is the same ownership check that listen() uses, so the question never goes to a socket
    // that someone else placed at the path.
    if (!ownSocket(path))
        return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kWaitMs))
        return std::nullopt;
    socket.write(kBusyQuestion);
    if (!socket.waitForBytesWritten(kWaitMs))
        return std::nullopt;
    // Each wait has its own 2000 ms limit, so an answer that trickles in can take longer in total.
    // More than 16 bytes without a newline, silence, or a closed connection all give no answer.
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() > kLongestRequest || !socket.waitForReadyRead(kWaitMs))
            return std::nullopt;
    }
    const QByteArray answer = socket.readLine();
    if (answer == kBusy)
        return true;
    if (answer == kIdle)
        return false;
    // Any other line counts as no answer.
    return std::nullopt;
}

bool requestShow(const QString &name)
{
    const QString path = showSocketPath(name);
    if (!ownSocket(path))
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kWaitMs))
        return false;
    socket.write(kShow);
    // The result only says the bytes were written within 2000 ms. No reply is read, so a server
    // that ignores the line still counts as delivered.
    const bool sent = socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return sent;
}

} // namespace Platform
