// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

#include "core/MessageLabels.h"
#include "core/Options.h"
#include "network/ConnectionControls.h"
#include "network/ConnectionLine.h"
#include "network/NetworkPreflight.h"

namespace Alerts {
class ErrorAlerts;
}
namespace Journal {
class RecordSink;
}
namespace Platform {
struct NetworkLogin;
class DataProtection;
class Dialogs;
class NetworkShares;
} // namespace Platform

namespace Network {

struct ConnectionServices
{
    Platform::DataProtection &protection;
    Platform::NetworkShares &shares;
    Platform::Dialogs &dialogs;
    QWidget *dialogParent;
    Alerts::ErrorAlerts &alerts;
    Journal::RecordSink &rows; // the history
    // Waits that many milliseconds while events run; tests hand in a quicker one.
    std::function<void(int milliseconds)> pause;
    Core::MessageLabels messages; // the page's status texts and refusals
    Core::OptionsSource options;  // the log switch
};

// The stored network connections (reseau.ini, shown in ListBox2), the test
// of one by hand, and the reconnection of a computer before a backup.
class NetworkConnections final : public NetworkPreflight
{
public:
    NetworkConnections(ConnectionControls controls, ConnectionServices services);
    NetworkConnections(const NetworkConnections &) = delete;
    NetworkConnections &operator=(const NetworkConnections &) = delete;

    // ListBox2 := the lines of reseau.ini.
    void LoadConnections();
    // reseau.ini := the lines of ListBox2.
    void SaveConnections();
    // A node of the network neighbourhood: //host or //host/share gives the computer.
    void PickNetworkComputer(const QString &path);
    // "Tester Connexion": the share named in Edit19 ("computer/share"), or the computer's first share,
    // mounted with the login in the fields, then unmounted when it was not mounted before. The
    // status line says what failed; it is a test, so no alert is raised.
    void TestConnection();
    // "Ajouter": the connection in the fields is stored.
    void AddConnection();
    // A click in ListBox2.
    void SelectConnection();
    // "Supprimer": the selected line goes.
    void DeleteConnection();

    bool networkFolderReachable(const QString &folder) override;
    // Tests, in list order, every stored line that contains the folder's computer; when one was
    // tried and none answers, the failure is recorded and alerted once.
    bool ReconnectServer(const QString &folder, const QString &source, const QString &target) override;

    // A test or a reconnection is under way (it waits, letting events run).
    bool busy() const { return m_busy; }

private:
    // The status line a test by hand ends with.
    QString testLogin(const QString &host, const QString &share, const Platform::NetworkLogin &login);
    // The first share the computer lists, to try a login on when none was named.
    QString firstShareOf(const QString &host);
    void awaitUnmount(const QString &location);
    // The reconnection before a backup, one stored line: how it ended.
    enum class Reconnection
    {
        NoServer,
        Connected,
        Unreachable,
    };
    Reconnection testConnection(const StoredConnection &connection, const QString &share);
    Reconnection ReconnectOrAlert(const StoredConnection &connection, const QString &share);
    // Opens the connection, waits for it to settle, and says whether the computer now answers.
    bool openedAndConnected(const StoredConnection &connection, const QString &share);
    void openConnection(const StoredConnection &connection, const QString &share);
    bool connected(const QString &server, const QString &share) const;
    void showConnection(const StoredConnection &connection);
    void status(const Core::Message &message);
    void recordFailure(const QString &source, const QString &target);

    ConnectionControls m_controls;
    ConnectionServices m_services;
    bool m_busy = false;
};

} // namespace Network
