// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "network/NetworkConnections.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTime>

#include "alerts/ErrorAlerts.h"
#include "core/Fields.h"
#include "journal/FileRecords.h"
#include "journal/LogFile.h"
#include "journal/LogLines.h"
#include "network/ConnectionFile.h"
#include "network/NetworkMessages.h"
#include "network/Scramble.h"
#include "network/SharePath.h"
#include "platform/DataProtection.h"
#include "platform/Dialogs.h"
#include "platform/HostReachable.h"
#include "platform/NetworkShares.h"

namespace Network {

namespace {

// Pauses of the reconnection, in milliseconds: time for the network and the mount to settle.
constexpr int kAfterOpening = 3000;
// Taken once for each ReconnectServer call, before it checks whether the folder names a computer.
constexpr int kBeforeReconnecting = 3000;
// Taken before each matching stored line is tried, after its fields are shown.
constexpr int kBeforeEachTest = 1000;

} // namespace

// controls holds plain widget pointers copied as given; services holds references and a
// std::function and is moved in.
NetworkConnections::NetworkConnections(ConnectionControls controls, ConnectionServices services)
    : m_controls(controls)
    , m_services(std::move(services))
{
}

void NetworkConnections::LoadConnections()
{
    // Clearing first keeps the list an exact mirror of the file, so repeated loads never duplicate
    // rows.
    m_controls.ListBox2->clear();
    m_controls.ListBox2->addItems(ConnectionFile::readLines());
}

void NetworkConnections::SaveConnections()
{
    // Rows already hold stored lines as text, so saving writes them back without re-encoding
    // anything.
    QStringList lines;
    for (int row = 0; row < m_controls.ListBox2->count(); ++row)
        lines.append(m_controls.ListBox2->item(row)->text());
    ConnectionFile::rewrite(lines);
}

void NetworkConnections::PickNetworkComputer(const QString &path)
{
    const QChar slash = QLatin1Char('/');
    // A path with "//" gives its third slash field: "//srv/docs" plus "/" splits into "", "",
    // "srv", "docs", "", so field 3 is "srv". Any other path is taken as the computer name as it
    // stands.
    m_controls.Edit19->setText(path.contains(QStringLiteral("//")) ? Core::FieldAt(path + slash, slash, 3)
                                                                   : path);
}

void NetworkConnections::TestConnection()
{
    // Both a test and a reconnection wait in nested event loops and share the fields and the
    // status line, so a second request returns at once.
    if (m_busy)
        return;
    m_busy = true;
    // The guard clears m_busy on every return below.
    const auto done = qScopeGuard([this] { m_busy = false; });
    // "computer", "computer/share", "//computer/share", or as Windows writes it.
    const QString named = m_controls.Edit19->text().trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (named.isEmpty()) {
        status(Messages::NoServer);
        return;
    }
    // networkHostOf and networkShareOf need a leading "//", so "srv/docs" becomes "//srv/docs",
    // giving host "srv" and share "docs".
    const QString path = named.startsWith(QStringLiteral("//")) ? named : QStringLiteral("//") + named;
    const QString host = networkHostOf(path);
    // Checked before any mount or listing, so a computer that does not answer is reported at once.
    if (!Platform::hostReachable(host)) {
        m_controls.Edit22->setText(m_services.messages.text(Messages::HostSilent).arg(host));
        return;
    }
    QString share = networkShareOf(path);
    // When only a computer is named, a share from its listing is used to try the login on.
    if (share.isEmpty())
        share = firstShareOf(host);
    if (share.isEmpty()) {
        m_controls.Edit22->setText(m_services.messages.text(Messages::NoShareToTest).arg(host));
        return;
    }
    // The login and password are taken straight from the fields for this test and are not stored.
    m_controls.Edit22->setText(
        testLogin(host, share, {m_controls.MaskEdit1->text(), m_controls.MaskEdit2->text()}));
}

QString NetworkConnections::testLogin(const QString &host, const QString &share,
                                      const Platform::NetworkLogin &login)
{
    const auto text = [this](const Core::Message &message) { return m_services.messages.text(message); };
    const QString location = QStringLiteral("smb://%1/%2/").arg(host, share);
    // Built up front because both the check below and the AlreadyMounted outcome report it.
    const QString alreadyMounted =
        text(Messages::AlreadyMounted).arg(QStringLiteral("//%1/%2").arg(host, share));
    // A share mounted already is left as it is: its login is not this one's to check.
    if (!mountedShare(host, share, m_services.shares).isEmpty())
        return alreadyMounted;

    Platform::MountResult result;
    QEventLoop mounting;
    bool ended = false;
    m_services.shares.mountChecked(location, login, [&](const Platform::MountResult &mounted) {
        result = mounted;
        ended = true;
        mounting.quit();
    });
    // The callback may run before mountChecked returns; ended records this so exec is skipped,
    // since otherwise the loop would wait for a quit that has already happened.
    if (!ended)
        mounting.exec();

    using Outcome = Platform::MountResult::Outcome;
    // Every outcome except Failed returns its own text; Failed falls through to the text below,
    // which depends on the detail.
    switch (result.outcome) {
    case Outcome::Mounted:
        // The test leaves nothing mounted that was not before.
        awaitUnmount(location);
        return text(Messages::Connected);
    case Outcome::AlreadyMounted:
        return alreadyMounted;
    case Outcome::HostUnreachable:
        return text(Messages::HostSilent).arg(host);
    case Outcome::ShareUnknown:
        return text(Messages::ShareUnknown).arg(host, share);
    case Outcome::LoginRefused:
        return text(Messages::LoginRejected).arg(host);
    case Outcome::Failed:
        break;
    }
    // A Failed result with a detail shows that detail inside MountFailed; without one, the plain
    // NotConnected text is used.
    return result.detail.isEmpty() ? text(Messages::NotConnected)
                                   : text(Messages::MountFailed).arg(result.detail);
}

void NetworkConnections::awaitUnmount(const QString &location)
{
    QEventLoop unmounting;
    bool unmounted = false;
    // Same pattern as the mount: the flag covers a callback that runs before unmount returns.
    m_services.shares.unmount(location, [&] {
        unmounted = true;
        unmounting.quit();
    });
    if (!unmounted)
        unmounting.exec();
}

QString NetworkConnections::firstShareOf(const QString &host)
{
    const QString computer = QStringLiteral("smb://%1/").arg(host);
    // Listing mounts the computer's list of shares; one the test made goes again afterwards.
    const bool browsedBefore = computerBrowsed(host, m_services.shares);
    QList<Platform::NetworkPlace> places;
    QEventLoop listing;
    bool ended = false;
    m_services.shares.list(computer, [&](const QList<Platform::NetworkPlace> &found) {
        places = found;
        ended = true;
        listing.quit();
    });
    if (!ended)
        listing.exec();
    if (!browsedBefore && computerBrowsed(host, m_services.shares))
        awaitUnmount(computer);
    for (const Platform::NetworkPlace &place : places) {
        const QString share =
            networkShareOf(QStringLiteral("//") + place.target.section(QStringLiteral("://"), 1));
        // The listing names a share by a shortcut whose target is the share itself; not an administrative
        // one.
        if (!share.isEmpty() && !share.endsWith(QLatin1Char('$')) && !share.startsWith(QLatin1Char('.')))
            return share;
    }
    // An empty listing, or one with no usable share, gives an empty name, which TestConnection
    // reports as NoShareToTest.
    return {};
}

void NetworkConnections::AddConnection()
{
    const StoredConnection connection{m_controls.Edit19->text(), m_controls.MaskEdit1->text(),
                                      m_controls.MaskEdit2->text()};
    // Refusing here keeps every stored line splittable by readConnectionLine; nothing is written
    // when the login is refused.
    if (!scramblable(connection.login)) {
        m_services.dialogs.inform(m_services.dialogParent, QCoreApplication::applicationName(),
                                  m_services.messages.text(Messages::LoginRefused));
        return;
    }
    // The server is stored as typed, while the password is written in protected form.
    ConnectionFile::ecrireresau(connectionLine(connection, m_services.protection));
    // Reloading from the file, rather than appending a row, keeps ListBox2 identical to
    // reseau.ini.
    LoadConnections();
}

void NetworkConnections::SelectConnection()
{
    const QListWidgetItem *selected = m_controls.ListBox2->currentItem();
    // A current item can remain after the selection is cleared, so both conditions are required
    // before "Supprimer" is enabled.
    if (!selected || !selected->isSelected()) {
        m_controls.Button21->setEnabled(false);
        return;
    }
    m_controls.Button21->setEnabled(true);
    // Filling the fields lets the stored connection be tested or added again.
    showConnection(readConnectionLine(selected->text(), m_services.protection));
}

void NetworkConnections::DeleteConnection()
{
    QListWidgetItem *selected = m_controls.ListBox2->currentItem();
    if (!selected || !selected->isSelected())
        return;
    // takeItem removes the row and hands ownership back, so the item is deleted here.
    delete m_controls.ListBox2->takeItem(m_controls.ListBox2->row(selected));
    // Saved from the list after the removal; removing the last row also removes reseau.ini.
    SaveConnections();
    // No line stays selected, as "Supprimer" is disabled.
    m_controls.ListBox2->setCurrentRow(-1);
    m_controls.ListBox2->clearSelection();
    m_controls.Button21->setEnabled(false);
}

bool NetworkConnections::networkFolderReachable(const QString &folder)
{
    // The folder is used as given, so a share is found only when it starts with "//"; without a
    // share, the computer's answer alone decides.
    return connected(networkHostOf(folder), networkShareOf(folder));
}

bool NetworkConnections::ReconnectServer(const QString &folder, const QString &source, const QString &target)
{
    // A test by hand is waiting: it holds the fields, and this backup finds its folder as it is.
    if (m_busy)
        return false;
    // Set only after the busy check, so a manual test in progress makes this call return false
    // without any pause.
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    const QString host = networkHostOf(folder);
    // The pause is taken even when the folder names no computer and the call then returns false.
    m_services.pause(kBeforeReconnecting);
    if (host.isEmpty())
        return false;
    // The rows are copied first because the pauses and showConnection let events run, which could
    // change ListBox2 during the loop.
    QStringList lines;
    for (int row = 0; row < m_controls.ListBox2->count(); ++row)
        lines.append(m_controls.ListBox2->item(row)->text());
    bool unreachable = false;
    bool connected = false;
    for (const QString &line : lines) {
        // Matching is a substring test on the whole stored line, so every line whose text contains
        // the host is tried.
        if (!line.contains(host))
            continue;
        const StoredConnection connection = readConnectionLine(line, m_services.protection);
        showConnection(connection);
        m_services.pause(kBeforeEachTest);
        const Reconnection outcome = testConnection(connection, networkShareOf(folder));
        // Outcomes accumulate over all matching lines; NoServer sets neither flag.
        unreachable = unreachable || outcome == Reconnection::Unreachable;
        connected = connected || outcome == Reconnection::Connected;
    }
    // One computer, one failure: however many of its lines were tried, one set of alerts.
    if (!unreachable || connected)
        return false;
    // Reached only when some line was unreachable and none connected. For example, Unreachable
    // followed by NoServer records one failure, while Unreachable followed by Connected records
    // none. When no line matches at all, both flags stay false and nothing is recorded.
    recordFailure(source, target);
    return true;
}

NetworkConnections::Reconnection NetworkConnections::testConnection(const StoredConnection &connection,
                                                                    const QString &share)
{
    if (connection.server.isEmpty()) {
        status(Messages::NoServer);
        return Reconnection::NoServer;
    }
    // A failed first attempt gets a second one through ReconnectOrAlert, so each line is opened at
    // most twice, each time with its own settle pause.
    if (openedAndConnected(connection, share)) {
        status(Messages::Connected);
        return Reconnection::Connected;
    }
    status(Messages::NotConnected);
    return ReconnectOrAlert(connection, share);
}

NetworkConnections::Reconnection NetworkConnections::ReconnectOrAlert(const StoredConnection &connection,
                                                                      const QString &share)
{
    if (connection.server.isEmpty()) {
        status(Messages::NoServer);
        return Reconnection::NoServer;
    }
    if (openedAndConnected(connection, share)) {
        // ConnectedAgain marks in the status line that the second attempt succeeded.
        status(Messages::ConnectedAgain);
        return Reconnection::Connected;
    }
    status(Messages::NotConnected);
    // The line ends Unreachable only after both attempts failed.
    return Reconnection::Unreachable;
}

void NetworkConnections::recordFailure(const QString &source, const QString &target)
{
    // The target folder follows the HostNotConnected text directly, with no separator.
    m_services.alerts.RaiseErrorAlerts(m_services.messages.text(Messages::HostNotConnected) + target);
    // One time stamp is shared by the history row and the log line.
    const QTime now = QTime::currentTime();
    m_services.rows.addHistoryRow(Journal::HistoryRows::networkHostNotConnected(now, source, target));
    // The history row is always added; the log line is written only when the options' log switch
    // is on.
    if (m_services.options().logFile)
        Journal::WriteLogLine(Journal::LogLines::networkHostNotConnected(now, source, target));
}

bool NetworkConnections::openedAndConnected(const StoredConnection &connection, const QString &share)
{
    // The mount request is not awaited; the fixed pause gives it time to finish before the mount
    // is checked.
    openConnection(connection, share);
    m_services.pause(kAfterOpening);
    return connected(connection.server, share);
}

void NetworkConnections::openConnection(const StoredConnection &connection, const QString &share)
{
    const QString location = QStringLiteral("smb://") + connection.server + QLatin1Char('/') +
                             (share.isEmpty() ? QString() : share + QLatin1Char('/'));
    m_services.shares.mount(location, {connection.login, connection.password});
}

bool NetworkConnections::connected(const QString &server, const QString &share) const
{
    // Without a share (a backup folder that names only a computer) the computer's answer decides.
    return Platform::hostReachable(server) &&
           (share.isEmpty() || !mountedShare(server, share, m_services.shares).isEmpty());
}

void NetworkConnections::showConnection(const StoredConnection &connection)
{
    // The password field receives the clear password, or an empty one when it could not be
    // unprotected.
    m_controls.Edit19->setText(connection.server);
    m_controls.MaskEdit1->setText(connection.login);
    m_controls.MaskEdit2->setText(connection.password);
}

void NetworkConnections::status(const Core::Message &message)
{
    m_controls.Edit22->setText(m_services.messages.text(message));
}

} // namespace Network
