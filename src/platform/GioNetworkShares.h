// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>

#include "platform/NetworkShares.h"

class QTimer;
struct _GError;

namespace Platform {

// Network shares through GIO (and so the desktop's GVfs): mounts answer the
// login through a mount operation, so the password never leaves the
// program but for the mount itself. GIO's answers come through GLib's main
// context, which Qt's own loop runs on Linux; elsewhere it is driven while
// requests are under way.
class GioNetworkShares final : public QObject, public NetworkShares
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GioNetworkShares)

public:
    explicit GioNetworkShares(QObject *parent = nullptr);
    ~GioNetworkShares() override;

    void mount(const QString &location, const NetworkLogin &login) override;
    void mountChecked(const QString &location, const NetworkLogin &login,
                      std::function<void(const MountResult &)> done) override;
    void unmount(const QString &location, std::function<void()> done) override;
    void list(const QString &location, std::function<void(const QList<NetworkPlace> &)> done) override;
    QString mountedFolder(const QString &location) const override;

    // How a mount ended, from GIO's error (none: mounted) and whether the
    // login was asked for again, which means it was refused.
    static MountResult mountResultOf(const _GError *error, bool loginAskedAgain);

private:
    struct Request;

    Request *start(const QString &location, int timeoutMs);
    void listPlaces(Request *request);
    void ended(Request *request);

    QSet<Request *> m_requests;
    QTimer *m_glibPump = nullptr; // only where Qt's loop is not GLib's
};

} // namespace Platform
