// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>

class QLocalServer;

namespace Platform {

// A second start asks the running program to show its window through a local socket that only this
// user can reach; the Update program asks through it whether a backup is under way before it asks the
// program to end (SIGTERM). The instance lock decides which program runs; the socket carries nothing
// but these requests, so a socket that cannot be had costs only the showing and the answer.
class ShowRequestServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShowRequestServer)

public:
    explicit ShowRequestServer(const QString &name, QObject *parent = nullptr);

    // Call only while holding the instance lock: a socket left by an earlier run is replaced.
    bool listen();
    QString error() const;
    // What the program answers when asked whether a backup is under way or waiting in its queue.
    void setBusyQuery(std::function<bool()> busy) { m_busy = std::move(busy); }

signals:
    void showRequested();

private:
    void accept();

    QString m_path;
    QLocalServer *m_server;
    std::function<bool()> m_busy;
};

// From a second start: asks the running program to show its window. Returns whether the request
// was delivered; a program still starting has no socket yet.
bool requestShow(const QString &name);

// From the Update program: whether the running program has a backup under way or queued; none when it
// cannot be asked (not running, still starting, or a version that does not answer).
std::optional<bool> askWhetherBusy(const QString &name);

// In XDG_RUNTIME_DIR when it is this user's private folder, else in /tmp with the user's number.
QString showSocketPath(const QString &name);

} // namespace Platform
