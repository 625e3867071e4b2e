// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "platform/NetworkShares.h"

namespace Platform {

// Network shares through GVfs: `gio mount`, answering its questions on its
// standard input (the password is never on a command line nor in the
// environment), and `gio list`. gio runs in the C locale, so its messages
// can be told apart.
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

    // The outcome of `gio mount` from its exit, its error output and whether a login question came twice.
    static MountResult MountResultOf(bool succeeded, const QByteArray &errorOutput, bool loginAskedAgain);
    void list(const QString &location, std::function<void(const QList<NetworkPlace> &)> done) override;

    // The places of `gio list -l -u -a standard::target-uri` output.
    static QList<NetworkPlace> ParsePlaces(const QByteArray &listing);

private:
    void listPlaces(const QString &location, std::function<void(const QList<NetworkPlace> &)> done,
                    bool mountFirst);
};

} // namespace Platform
