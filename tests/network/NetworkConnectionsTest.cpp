// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "network/NetworkConnections.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>

#include "journal/LogFile.h"
#include "network/ConnectionFile.h"
#include "network/Scramble.h"
#include "platform/SodiumDataProtection.h"
#include "support/QtPrinters.h"
#include "support/RecordingAlerts.h"
#include "support/RecordingShares.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

namespace {

// Status texts that the tests compare with Edit22 character for character.
const QString kNoServer = QStringLiteral("Sélectionner l'ordinateur réseau...");
const QString kConnected = QStringLiteral("La Connexion est établie...");
const QString kConnectedAgain = QStringLiteral("Connexion ok...");
const QString kNotConnected = QStringLiteral("Non connecté...");
const QString kLocalHost = QStringLiteral("127.0.0.1");
// Its share, as the desktop is asked where it is mounted.
const QString kShare = QStringLiteral("smb://127.0.0.1/share/");

// The connection list on real controls and a real reseau.ini; the computer at
// 127.0.0.1 answers when `server` listens on the file-sharing port, which the
// test program's own network namespace keeps private.
class NetworkConnectionsTest : public ::testing::Test
{
protected:
    NetworkConnectionsTest()
    {
        QDir().mkpath(home.dataFolder());
        // The pause service records each wait instead of sleeping, and the options callback is
        // called again at each use, so a test that later sets logging to false changes what is
        // written from then on.
        connections = std::make_unique<Network::NetworkConnections>(
            Network::ConnectionControls{&Edit19, &MaskEdit1, &MaskEdit2, &Edit22, &ListBox2, &Button21},
            Network::ConnectionServices{protection,
                                        shares,
                                        dialogs,
                                        nullptr,
                                        alerts,
                                        rows,
                                        [this](int milliseconds) { pause(milliseconds); },
                                        {},
                                        [this] {
                                            Core::Options options;
                                            options.logFile = logging;
                                            return options;
                                        }});
    }

    void SetUp() override
    {
        // Listening on port 445 needs privileges and a network of its own, so without that
        // environment the whole suite is skipped.
        if (qEnvironmentVariable("KV_PRIVATE_NETWORK") != QStringLiteral("1"))
            GTEST_SKIP() << "needs a network namespace of its own (root and unshare) to listen on port 445";
    }

    // Records each requested wait and processes pending events, so the local server can accept
    // connections during the wait; the optional hook runs afterwards.
    void pause(int milliseconds)
    {
        pauses.append(milliseconds);
        QCoreApplication::processEvents();
        if (duringPause)
            duringPause();
    }

    void answer()
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 445)) << server.errorString().toStdString();
    }

    void fill(const QString &server, const QString &login, const QString &password)
    {
        Edit19.setText(server);
        MaskEdit1.setText(login);
        MaskEdit2.setText(password);
    }

    void add(const QString &server, const QString &login, const QString &password)
    {
        fill(server, login, password);
        // AddConnection stores a line built from the three fields just filled in.
        connections->AddConnection();
    }

    // The reconnection before the backup of /home/alice/docs to //127.0.0.1/share/backup.
    bool reconnect(const QString &folder)
    {
        // The first argument is the folder to reach; the others describe the job. The tests expect
        // true when the job must end because the computer stayed unreachable.
        return connections->ReconnectServer(folder, QStringLiteral("/home/alice/docs"),
                                            QStringLiteral("//127.0.0.1/share/backup"));
    }

    QString todaysLog() const
    {
        QFile log(Journal::logFilePath(QDate::currentDate()));
        // An absent log file reads as empty, which the tests use to show that nothing was logged.
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // Members are constructed in declaration order, so connections, declared last, is built after
    // every control and service it is handed and destroyed before them.
    TempHome home;
    QLineEdit Edit19, MaskEdit1, MaskEdit2, Edit22;
    QListWidget ListBox2;
    QPushButton Button21;
    bool logging = true;
    Platform::SodiumDataProtection protection;
    RecordingShares shares;
    ScriptedDialogs dialogs;
    RecordingAlerts alerts;
    RecordingRows rows;
    QList<int> pauses;
    std::function<void()> duringPause;
    QTcpServer server;
    std::unique_ptr<Network::NetworkConnections> connections;
};

TEST_F(NetworkConnectionsTest, WithoutAServerNameOnlyTheStatusChanges)
{
    // With the server field empty, no mount is tried and no wait happens, and only the status line
    // changes.
    fill(QString(), QStringLiteral("alice"), QStringLiteral("pw"));
    connections->TestConnection();
    EXPECT_EQ(Edit22.text(), kNoServer);
    EXPECT_TRUE(shares.mounts.isEmpty());
    EXPECT_TRUE(pauses.isEmpty());
}

// "Tester Connexion" mounts the share with the login given, says what failed, and unmounts what it
// mounted; a test raises no alert and leaves a backup under way alone.
TEST_F(NetworkConnectionsTest, ATestByHandMountsTheShareWithTheLoginAndSaysWhatFailed)
{
    answer();
    // Browsing the computer lists IPC$ first, so choosing docs shows that an administrative share
    // is skipped.
    shares.places[QStringLiteral("smb://127.0.0.1/")] = {
        Platform::NetworkPlace{QStringLiteral("smb://127.0.0.1/IPC$/"),
                               QStringLiteral("smb://127.0.0.1/IPC$/")},
        Platform::NetworkPlace{QStringLiteral("smb://127.0.0.1/docs/"),
                               QStringLiteral("smb://127.0.0.1/docs/")}};
    using Outcome = Platform::MountResult::Outcome;
    const struct
    {
        QString named;
        Platform::MountResult outcome;
        QString mounted; // the location tried
        QString status;
    } cases[] = {
        {QStringLiteral("127.0.0.1/share"),
         {Outcome::Mounted, {}},
         QStringLiteral("smb://127.0.0.1/share/"),
         kConnected},
        // Only the computer: its first share that is not an administrative one.
        {kLocalHost, {Outcome::Mounted, {}}, QStringLiteral("smb://127.0.0.1/docs/"), kConnected},
        {QStringLiteral("//127.0.0.1/partage"),
         {Outcome::ShareUnknown, QStringLiteral("No such file")},
         QStringLiteral("smb://127.0.0.1/partage/"),
         QStringLiteral("Non connecté... : l'ordinateur « 127.0.0.1 » n'a pas de partage « partage ».")},
        {QStringLiteral("127.0.0.1/share"),
         {Outcome::LoginRefused, {}},
         QStringLiteral("smb://127.0.0.1/share/"),
         QStringLiteral(
             "Non connecté... : l'ordinateur « 127.0.0.1 » a refusé ce login ou ce mot de passe.")},
        {QStringLiteral("\\\\127.0.0.1\\share"),
         {Outcome::HostUnreachable, QStringLiteral("Connection refused")},
         QStringLiteral("smb://127.0.0.1/share/"),
         QStringLiteral("Non connecté... : l'ordinateur « 127.0.0.1 » ne répond pas.")},
        {QStringLiteral("127.0.0.1/share"),
         {Outcome::Failed, QStringLiteral("Invalid argument")},
         QStringLiteral("smb://127.0.0.1/share/"),
         QStringLiteral("Non connecté... : Invalid argument")},
    };
    // The recorders are reset per case so each row sees only its own checked mount and unmount.
    for (const auto &c : cases) {
        shares.checkedMounts.clear();
        shares.unmounts.clear();
        shares.outcome = c.outcome;
        fill(c.named, QStringLiteral("WORKGROUP\\alice"), QStringLiteral("pw"));
        connections->TestConnection();

        EXPECT_EQ(Edit22.text(), c.status) << c.named.toStdString();
        ASSERT_EQ(shares.checkedMounts.size(), 1) << c.named.toStdString();
        EXPECT_EQ(shares.checkedMounts[0].location, c.mounted);
        EXPECT_EQ(shares.checkedMounts[0].login.user, QStringLiteral("WORKGROUP\\alice"));
        EXPECT_EQ(shares.checkedMounts[0].login.password, QStringLiteral("pw"));
        // Only a mount that succeeded is undone; a failed one leaves nothing to unmount.
        EXPECT_EQ(shares.unmounts,
                  c.outcome.outcome == Outcome::Mounted ? QStringList{c.mounted} : QStringList())
            << c.named.toStdString();
    }
    // A test by hand uses checked mounts only and leaves no trace beyond the status: no plain
    // mount, no wait, no alert, no history row and no log line.
    EXPECT_TRUE(shares.mounts.isEmpty());
    EXPECT_TRUE(pauses.isEmpty());
    EXPECT_TRUE(alerts.raised.isEmpty());
    EXPECT_TRUE(rows.history.isEmpty());
    EXPECT_TRUE(todaysLog().isEmpty());
}

TEST_F(NetworkConnectionsTest, ATestByHandTriesNoLoginOnASilentComputerASharelessOneOrAMountedShare)
{
    fill(QStringLiteral("127.0.0.1/share"), QStringLiteral("alice"), QStringLiteral("pw"));
    // Nothing listens yet, so the computer is reported silent before any login is tried.
    connections->TestConnection();
    EXPECT_EQ(Edit22.text(), QStringLiteral("Non connecté... : l'ordinateur « 127.0.0.1 » ne répond pas."));

    // Now the computer answers, but no places are known for it, so there is no share on which to
    // check the login.
    answer();
    fill(kLocalHost, QStringLiteral("alice"), QStringLiteral("pw"));
    connections->TestConnection();
    EXPECT_EQ(
        Edit22.text(),
        QStringLiteral("L'ordinateur « 127.0.0.1 » répond, mais aucun partage n'y a été trouvé pour vérifier "
                       "le login : indiquez-en un (« 127.0.0.1/partage »)."));

    // Mounted before the test: left as it is.
    shares.mounted[kShare] = home.path() + QStringLiteral("/share");
    fill(QStringLiteral("127.0.0.1/share"), QStringLiteral("alice"), QStringLiteral("pw"));
    connections->TestConnection();
    EXPECT_EQ(Edit22.text(),
              QStringLiteral("Le partage « //127.0.0.1/share » est déjà connecté : déconnectez-le "
                             "pour vérifier ce login et ce mot de passe."));
    // None of the three cases got as far as a checked mount, and the share that was already
    // mounted is not unmounted.
    EXPECT_TRUE(shares.checkedMounts.isEmpty());
    EXPECT_TRUE(shares.unmounts.isEmpty());
    EXPECT_TRUE(alerts.raised.isEmpty());
}

TEST_F(NetworkConnectionsTest, AComputerThatAnswersAfterTheSecondAttemptBeforeABackupRaisesNoAlert)
{
    add(kLocalHost, QStringLiteral("alice"), QStringLiteral("pw"));
    // The callback receives the mount count; on the second mount the computer starts answering and
    // its share appears mounted.
    shares.onMount = [this](int count) {
        if (count != 2)
            return;
        answer();
        shares.mounted[kShare] = home.path() + QStringLiteral("/share");
    };
    // False means the job goes on.
    EXPECT_FALSE(reconnect(QStringLiteral("//127.0.0.1/share/backup")));

    EXPECT_EQ(Edit22.text(), kConnectedAgain);
    EXPECT_EQ(shares.mounts.size(), 2);
    // The waits match those of a computer that never answers, so a success at the second attempt
    // adds or removes no wait.
    EXPECT_EQ(pauses, (QList<int>{3000, 1000, 3000, 3000}));
    EXPECT_TRUE(alerts.raised.isEmpty());
    EXPECT_TRUE(rows.history.isEmpty());
}

TEST_F(NetworkConnectionsTest, AComputerThatNeverAnswersBeforeABackupIsRecordedAndEndsTheJob)
{
    add(kLocalHost, QStringLiteral("alice"), QStringLiteral("pw"));
    // Nothing ever listens, so after its two attempts the reconnection asks for the job to end.
    EXPECT_TRUE(reconnect(QStringLiteral("//127.0.0.1/share/backup")));

    EXPECT_EQ(Edit22.text(), kNotConnected);
    EXPECT_EQ(pauses, (QList<int>{3000, 1000, 3000, 3000}));
    ASSERT_EQ(shares.mounts.size(), 2);
    // The bare computer name is completed with the share taken from the backup folder.
    EXPECT_EQ(shares.mounts[1].location, QStringLiteral("smb://127.0.0.1/share/"));
    EXPECT_EQ(alerts.raised,
              QStringList{QStringLiteral("Ordinateur Réseau non connecté...//127.0.0.1/share/backup")});
    ASSERT_EQ(rows.history.size(), 1);
    // Exactly one history row is written, with image 2 and, after its first column, the source
    // folder and the message.
    EXPECT_EQ(rows.history[0].image, 2);
    EXPECT_EQ(rows.history[0].columns.mid(1),
              (QStringList{QStringLiteral("/home/alice/docs"),
                           QStringLiteral("Ordinateur Réseau non connecté...//127.0.0.1/share/backup")}));
    const QString log = todaysLog();
    // The log line is marked Erreur and places two spaces between the message and the folder,
    // unlike the alert text.
    EXPECT_TRUE(log.endsWith(QStringLiteral(" Erreur;/home/alice/docs;Ordinateur Réseau non connecté...  "
                                            "//127.0.0.1/share/backup;;;\r\n")))
        << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("\r\n")), 1);
}

TEST_F(NetworkConnectionsTest, TheShareMustBeMountedBeforeABackupCountsAsConnected)
{
    // The computer answers, but no mount of its share appears.
    answer();
    add(kLocalHost, QStringLiteral("alice"), QStringLiteral("pw"));
    // An answering computer is not enough: without a mount of its share the folder is unreachable
    // and the job ends.
    EXPECT_FALSE(connections->networkFolderReachable(QStringLiteral("//127.0.0.1/share/backup")));
    EXPECT_TRUE(reconnect(QStringLiteral("//127.0.0.1/share/backup")));
    EXPECT_EQ(Edit22.text(), kNotConnected);

    // Once each mount makes the share appear, the reconnection succeeds at the first attempt and
    // shows kConnected rather than kConnectedAgain.
    shares.onMount = [this](int) { shares.mounted[kShare] = home.path() + QStringLiteral("/share"); };
    EXPECT_FALSE(reconnect(QStringLiteral("//127.0.0.1/share/backup")));
    EXPECT_EQ(Edit22.text(), kConnected);
    EXPECT_TRUE(connections->networkFolderReachable(QStringLiteral("//127.0.0.1/share/backup")));
}

TEST_F(NetworkConnectionsTest, EveryLineThatContainsTheComputerIsTestedInListOrder)
{
    answer();
    // SRV2 contains SRV and so matches it, while AUTRE does not.
    add(QStringLiteral("SRV"), QStringLiteral("un"), QStringLiteral("pw1"));
    add(QStringLiteral("AUTRE"), QStringLiteral("deux"), QStringLiteral("pw2"));
    add(QStringLiteral("SRV2"), QStringLiteral("trois"), QStringLiteral("pw3"));
    add(QStringLiteral("SRV"), QStringLiteral("quatre"), QStringLiteral("pw4"));
    // Logging is switched off before the reconnection, so the failure writes no log line.
    logging = false;
    EXPECT_TRUE(reconnect(QStringLiteral("//SRV/docs")));

    QStringList tested;
    for (const RecordingShares::Mount &mount : shares.mounts)
        tested.append(mount.location + QLatin1Char(' ') + mount.login.user + QLatin1Char(' ') +
                      mount.login.password);
    // SRV2 matches SRV; each line is tried twice since no such computer answers.
    EXPECT_EQ(tested, (QStringList{
                          QStringLiteral("smb://SRV/docs/ un pw1"),
                          QStringLiteral("smb://SRV/docs/ un pw1"),
                          QStringLiteral("smb://SRV2/docs/ trois pw3"),
                          QStringLiteral("smb://SRV2/docs/ trois pw3"),
                          QStringLiteral("smb://SRV/docs/ quatre pw4"),
                          QStringLiteral("smb://SRV/docs/ quatre pw4"),
                      }));
    // The fields show the line reconnected last.
    EXPECT_EQ(Edit19.text(), QStringLiteral("SRV"));
    EXPECT_EQ(MaskEdit1.text(), QStringLiteral("quatre"));
    // Three lines of one computer failed: one failure, alerted once.
    EXPECT_EQ(alerts.raised.size(), 1);
    EXPECT_EQ(rows.history.size(), 1);
}

TEST_F(NetworkConnectionsTest, AComputerWithNoStoredLineOnlyWaits)
{
    add(QStringLiteral("SRV"), QStringLiteral("un"), QStringLiteral("pw1"));
    // No stored line names AILLEURS, so only the first wait happens: no mount, an untouched
    // status, and the job goes on.
    EXPECT_FALSE(reconnect(QStringLiteral("//AILLEURS/docs")));
    EXPECT_EQ(pauses, QList<int>{3000});
    EXPECT_TRUE(shares.mounts.isEmpty());
    EXPECT_TRUE(Edit22.text().isEmpty());
}

TEST_F(NetworkConnectionsTest, ASecondTestWhileOneWaitsIsIgnored)
{
    answer();
    fill(QStringLiteral("127.0.0.1/share"), QStringLiteral("alice"), QStringLiteral("pw"));
    // While the checked mount is under way, the object reports itself busy, and both a second test
    // and a reconnection are ignored.
    shares.onCheckedMount = [this] {
        EXPECT_TRUE(connections->busy());
        connections->TestConnection();
        reconnect(QStringLiteral("//127.0.0.1/share"));
    };
    connections->TestConnection();
    // Only the outer test mounted, and the ignored reconnection added no plain mount.
    EXPECT_EQ(shares.checkedMounts.size(), 1);
    EXPECT_TRUE(shares.mounts.isEmpty());
    // The busy state ends once the outer test has finished.
    EXPECT_FALSE(connections->busy());
}

TEST_F(NetworkConnectionsTest, AddingStoresTheLineAndShowsIt)
{
    const QString login300(300, QLatin1Char('l'));
    add(QStringLiteral("NAS"), login300, QStringLiteral("mot de passe"));
    add(QStringLiteral("NAS"), QStringLiteral("bob"), QStringLiteral("autre"));

    const QStringList lines = Network::ConnectionFile::readLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(ListBox2.count(), 2);
    EXPECT_EQ(ListBox2.item(0)->text(), lines[0]);
    // The stored login is the 255-character cut of the 300-character login, scrambled.
    EXPECT_EQ(lines[0].section(QLatin1Char('\\'), 1, 1), Network::Scramble(login300.left(255)));
    QFile file(Network::ConnectionFile::path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The password never appears in clear in the file.
    EXPECT_FALSE(file.readAll().contains("mot de passe"));

    ListBox2.setCurrentRow(0);
    // Selecting a row fills the fields from its stored line, unscrambling the login and recovering
    // the password, and enables Button21.
    connections->SelectConnection();
    EXPECT_TRUE(Button21.isEnabled());
    EXPECT_EQ(Edit19.text(), QStringLiteral("NAS"));
    EXPECT_EQ(MaskEdit1.text(), login300.left(255));
    EXPECT_EQ(MaskEdit2.text(), QStringLiteral("mot de passe"));
}

TEST_F(NetworkConnectionsTest, ALoginThatCannotBeStoredIsRefusedAndNothingIsWritten)
{
    add(QStringLiteral("NAS"), QStringLiteral("a×b"), QStringLiteral("pw"));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(dialogs.asked[0].startsWith(QStringLiteral("Ce login ne peut pas être enregistré")));
    EXPECT_FALSE(QFile::exists(Network::ConnectionFile::path()));
    EXPECT_EQ(ListBox2.count(), 0);
}

TEST_F(NetworkConnectionsTest, DeletingTheOnlyLineLeavesNoFile)
{
    add(QStringLiteral("NAS"), QStringLiteral("bob"), QStringLiteral("pw"));
    // With no row selected, deleting changes neither the list nor the file.
    connections->DeleteConnection(); // nothing selected: nothing happens
    EXPECT_EQ(ListBox2.count(), 1);

    ListBox2.setCurrentRow(0);
    connections->SelectConnection();
    connections->DeleteConnection();
    EXPECT_EQ(ListBox2.count(), 0);
    EXPECT_FALSE(Button21.isEnabled());
    // Deleting the last line removes the file, and reloading from the missing file gives an empty
    // list.
    EXPECT_FALSE(QFile::exists(Network::ConnectionFile::path()));
    connections->LoadConnections();
    EXPECT_EQ(ListBox2.count(), 0);
}

TEST_F(NetworkConnectionsTest, APickedNodeGivesItsComputer)
{
    const struct
    {
        QString path;
        QString server;
    } cases[] = {
        {QStringLiteral("//NAME/docs"), QStringLiteral("NAME")},
        {QStringLiteral("//NAME"), QStringLiteral("NAME")},
        {QString(), QString()},
        {QStringLiteral("WORKGROUP"), QStringLiteral("WORKGROUP")},
    };
    for (const auto &c : cases) {
        Edit19.setText(QStringLiteral("avant"));
        // The computer is the first component after the leading "//", or the whole text when none
        // is present; an empty path clears the field, replacing "avant".
        connections->PickNetworkComputer(c.path);
        EXPECT_EQ(Edit19.text(), c.server) << c.path.toStdString();
    }
}

} // namespace
