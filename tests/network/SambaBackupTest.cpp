// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "backup/ArchiveCheck.h"
#include "backup/BackupArchive.h"
#include "backup/BackupJob.h"
#include "backup/ZipArchiveWriter.h"
#include "core/ArchiveName.h"
#include "core/Failure.h"
#include "journal/LogFile.h"
#include "network/SambaPeer.h"
#include "network/SharePath.h"
#include "platform/GioNetworkShares.h"
#include "platform/Pause.h"
#include "schedule/BackupRequest.h"
#include "settings/MaskEdit.h"
#include "support/ListRows.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "ui/HistoryPage.h"
#include "ui/NetworkPage.h"
#include "ui/OptionsPage.h"

namespace {

// Runs full backups, retries and connection tests from the main window against a real Samba server
// reached through GVfs, in a network namespace and D-Bus session owned by the test. `SetUp` skips
// unless the namespace, tools and `/dev/fuse` are present, then starts the session, creates the
// source folder with one file and installs the real GIO shares before `start()`. Each test starts
// `samba` with `kPassword`, usually stores a connection through the network page, and then checks
// the archive on the server's disk, the history rows, the day's log and the page's status text.
// The password is also searched for in every file under home and in every process's arguments and
// environment.
const QString kPassword = QStringLiteral("Sésame-7281-ouvre-toi");
// Loopback address: the server listens inside the test's own network namespace, and its `backup`
// folder is created in `SetUp`.
const QString kTarget = QStringLiteral("//127.0.0.1/share/backup");

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // An unreadable file, such as a `/proc` entry of a process that has just ended, reads as
    // empty, so it never counts as holding the text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under a folder, and every process's arguments and environment,
// that holds the text.
QStringList placesHolding(const QString &folder, const QByteArray &text)
{
    QStringList found;
    // `Hidden` is included so that dot files and folders under home are searched too.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (bytesOf(file).contains(text))
            found.append(file);
    }
    for (const QString &pid :
         QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        for (const char *part : {"cmdline", "environ"}) {
            const QString file = QStringLiteral("/proc/%1/%2").arg(pid, QString::fromLatin1(part));
            if (bytesOf(file).contains(text))
                found.append(file);
        }
    }
    return found;
}

// The main window against a real Samba server and the desktop's GVfs, in the
// test program's own network namespace and D-Bus session.
class SambaBackupTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("KV_PRIVATE_NETWORK") != QStringLiteral("1"))
            GTEST_SKIP()
                << "needs a network namespace of its own (root and unshare) for a server on port 445";
        for (const char *program : {"smbd", "smbpasswd", "gio", "dbus-daemon"}) {
            if (!hasProgram(QString::fromLatin1(program)))
                GTEST_SKIP() << program << " is not installed (tools/setup-debian.sh installs it)";
        }
        if (!QFile::exists(QStringLiteral("/dev/fuse")))
            GTEST_SKIP() << "GVfs needs /dev/fuse to show mounted shares as folders";
        // Returns an empty string on success, otherwise the reason, which is printed with the
        // failure.
        const QString why = session.start();
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        // Matches the `backup` folder at the end of `kTarget`.
        ASSERT_TRUE(QDir().mkpath(samba.shareFolder() + QStringLiteral("/backup")));
        source = home.path() + QStringLiteral("/Mes documents");
        QDir().mkpath(source);
        writeFile(QStringLiteral("lettre.txt"), "Bonjour");
        // Real GIO lookups replace the fixture's listed places, and are set before `start()` like
        // the other services.
        services.shares = std::make_unique<Platform::GioNetworkShares>();
        // gio answers while the reconnection waits.
        services.pause = std::make_unique<Platform::EventLoopPause>();
        start();
        window->optionsPage()->CheckBox_12->setChecked(true);
    }

    void writeFile(const QString &name, const QByteArray &content)
    {
        QFile file(source + QLatin1Char('/') + name);
        // An assert failing here leaves only this helper, not the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    void storeConnection()
    {
        Ui::NetworkPage &page = *window->networkPage();
        // Host, user and password are typed and added with `Button20`, then the fields are cleared
        // so that every later connection comes from the stored line.
        page.Edit19->setText(QStringLiteral("127.0.0.1"));
        page.MaskEdit1->setText(QStringLiteral("root"));
        page.MaskEdit2->setText(kPassword);
        page.Button20->click();
        page.Edit19->clear();
        page.MaskEdit1->clear();
        page.MaskEdit2->clear();
    }

    void runBackup() { window->job().StartJob({source, kTarget, QStringLiteral("*.*"), true}); }

    // Skips the first two columns and joins the rest with '|', so a row reads
    // "source|target...|..." as the tests compare it.
    QStringList historyTexts() const
    {
        QStringList rows;
        const QTreeView *list = window->historyPage()->ListView1;
        for (int row = 0; row < rowCount(list); ++row) {
            QStringList columns;
            for (int column = 2; column < list->model()->columnCount(); ++column)
                columns.append(cellText(list, row, column));
            rows.append(columns.join(QLatin1Char('|')));
        }
        return rows;
    }

    DesktopSession session;
    // A separate instance, so the test sees the mounts independently of the window's own lookups.
    const Platform::GioNetworkShares desktopShares; // asked as the window asks them
    SambaPeer samba;
    QString source;
};

TEST_F(SambaBackupTest, TheArchiveGoesIntoTheShareThroughTheReconnection)
{
    const QString started = samba.start(kPassword);
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    storeConnection();
    // Checked first so that any mount afterwards must come from the backup's reconnection.
    ASSERT_TRUE(Network::localFolder(kTarget, desktopShares).isEmpty()) << "the share is not mounted yet";

    runBackup();
    // Read straight from the server's disk, not through the mount.
    const QString archive = samba.shareFolder() + QStringLiteral("/backup/") + Core::ZipArchiveName(source);
    ASSERT_TRUE(QFile::exists(archive)) << historyTexts().join(QLatin1Char('\n')).toStdString();
    // Archive entries keep the source path without its leading slash, e.g. "/home/u/Mes documents"
    // is stored as "home/u/Mes documents/lettre.txt".
    const QString stored = source.mid(1) + QStringLiteral("/lettre.txt");
    // Python's `zipfile` reads the archive as a reader other than this program; `testzip` returns
    // None only when every entry's checksum matches.
    ToolResult listed = runPythonTool(QStringLiteral("import sys, zipfile\n"
                                                     "z = zipfile.ZipFile(sys.argv[1])\n"
                                                     "assert z.testzip() is None\n"
                                                     "print('\\n'.join(sorted(z.namelist())))\n"),
                                      archive);
    EXPECT_EQ(listed.output.trimmed(), stored);
    EXPECT_EQ(window->networkPage()->Edit22->text(), QStringLiteral("La Connexion est établie..."));
    const QString written = kTarget + QLatin1Char('/') + Core::ZipArchiveName(source);
    // The row starts with the source, then the full share path of the archive that was written.
    EXPECT_TRUE(historyTexts().last().startsWith(source + QLatin1Char('|') + written))
        << historyTexts().last().toStdString();
    EXPECT_TRUE(bytesOf(Journal::logFilePath(QDate::currentDate())).contains(written.toUtf8()));

    // GIO finds where the share is mounted, its name in any case.
    const QString mounted = Network::localFolder(kTarget, desktopShares);
    EXPECT_TRUE(QFileInfo(mounted + QLatin1Char('/') + Core::ZipArchiveName(source)).isFile())
        << mounted.toStdString();
    // Asking with the share name in capitals finds the same mount.
    EXPECT_EQ(Network::localFolder(QStringLiteral("//127.0.0.1/SHARE/backup"), desktopShares), mounted);

    // Unmounted by another program, the share is no longer found (though GIO heard of it in this
    // process), and is mounted again for the next backup, which sees the new file.
    session.unmountShares();
    // After an outside unmount, the lookup comes back empty again, so the next backup must mount
    // it anew.
    ASSERT_TRUE(Network::localFolder(kTarget, desktopShares).isEmpty());
    writeFile(QStringLiteral("deuxième.txt"), "Encore");
    runBackup();
    listed =
        runPythonTool(QStringLiteral("import sys, zipfile\n"
                                     "print('\\n'.join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))\n"),
                      archive);
    // Two entries show that the second backup saw both files.
    EXPECT_EQ(listed.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 2)
        << listed.output.toStdString();
    EXPECT_EQ(window->historyPage()->Edit12->text(), QStringLiteral("true"));

    // The password is in no file in clear, in no process's arguments or environment, in no log.
    EXPECT_EQ(placesHolding(home.path(), kPassword.toUtf8()), QStringList());
}

TEST_F(SambaBackupTest, TheRetryOfARefusedUpdateRemovesTheArchiveThroughTheMountedShare)
{
    const QString started = samba.start(kPassword);
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    storeConnection();
    window->optionsPage()->CheckBox_16->setChecked(false);
    runBackup();
    const QString archive = samba.shareFolder() + QStringLiteral("/backup/") + Core::ZipArchiveName(source);
    ASSERT_TRUE(QFile::exists(archive)) << historyTexts().join(QLatin1Char('\n')).toStdString();

    // The next write is refused as an archive that cannot be updated in place is.
    Backup::ArchiveEvents &events = window->job().archive().writer().events;
    bool refused = false;
    // `std::exchange` returns false only on the first progress call, which throws the update
    // refusal; every later call goes to the saved handler.
    events.archiveSaveProgress = [&refused, original = events.archiveSaveProgress](int percent) {
        if (!std::exchange(refused, true))
            throw Core::Failure(Backup::kUpdateRefusedMessage, Core::Failure::Kind::ArchiveNotUpdatable);
        original(percent);
    };
    writeFile(QStringLiteral("deuxième.txt"), "Encore");
    runBackup();
    ASSERT_TRUE(refused);
    // The refused archive is deleted through the mounted share, so it is gone from the server's
    // disk.
    EXPECT_FALSE(QFile::exists(archive))
        << "the retry starts afresh: the refused archive is gone from the share";
    ASSERT_EQ(window->historyPage()->ListBox3->count(), 1);

    // Running the timer handler does the retry: the archive is written again and `RetryUsed` ends
    // false.
    window->failures().run([this] { window->Timer3Timer(); });
    EXPECT_TRUE(QFile::exists(archive));
    EXPECT_FALSE(window->job().RetryUsed);
}

TEST_F(SambaBackupTest, WithTheServerStoppedTheJobEndsNotConnected)
{
    const QString started = samba.start(kPassword);
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    storeConnection();
    // The connection is stored while the server is up and only then stopped, so the failure comes
    // from reaching it, not from a missing line.
    samba.stop();

    runBackup();
    // One computer unreachable, one set of alerts: one row, one log line, one beep, one notification.
    const QStringList rows = historyTexts();
    ASSERT_EQ(rows.size(), 1) << rows.join(QLatin1Char('\n')).toStdString();
    // Filter, subfolders and remarks: empty.
    EXPECT_EQ(rows[0], source + QStringLiteral("|Ordinateur Réseau non connecté...") + kTarget +
                           QStringLiteral("|||"));
    const QString log = QString::fromUtf8(bytesOf(Journal::logFilePath(QDate::currentDate())));
    // In the log, two spaces separate the message from the target, and the line ends in CRLF.
    EXPECT_TRUE(log.endsWith(QStringLiteral(" Erreur;") + source +
                             QStringLiteral(";Ordinateur Réseau non connecté...  ") + kTarget +
                             QStringLiteral(";;;\r\n")))
        << log.toStdString();
    // A single CRLF means a single log line for the whole job.
    EXPECT_EQ(log.count(QStringLiteral("\r\n")), 1) << log.toStdString();
    EXPECT_EQ(sound->beeps, 1);
    EXPECT_EQ(notifier->shown.size(), 1) << notifier->shown.join(u'\n').toStdString();
    EXPECT_EQ(window->networkPage()->Edit22->text(), QStringLiteral("Non connecté..."));
    EXPECT_EQ(window->historyPage()->Edit12->text(), QStringLiteral("true"));
    EXPECT_TRUE(window->job().idle());
    EXPECT_EQ(placesHolding(home.path(), kPassword.toUtf8()), QStringList());
}

// "Tester Connexion" against the real server: the share mounted with the login typed, what failed in words,
// and nothing left mounted.
TEST_F(SambaBackupTest, TheConnectionTestTriesTheLoginOnTheShareAndLeavesNothingMounted)
{
    const QString started = samba.start(kPassword);
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    Ui::NetworkPage &page = *window->networkPage();
    // Types a host or `host/share`, user "root" and the given password, clicks `Button19`, and
    // returns the status shown in `Edit22`.
    const auto test = [&](const QString &named, const QString &password) {
        page.Edit19->setText(named);
        page.MaskEdit1->setText(QStringLiteral("root"));
        page.MaskEdit2->setText(password);
        page.Button19->click();
        return page.Edit22->text();
    };
    // What GVfs holds mounted, once the last unmount has settled.
    const auto mounted = [] {
        const auto entries = [] {
            return QDir(DesktopSession::gvfsFolder())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
        };
        // The list says what stayed.
        static_cast<void>(QTest::qWaitFor([&] { return entries().isEmpty(); }, 10000));
        return entries();
    };

    // A wrong password and an unknown share each get their own message naming the computer.
    EXPECT_EQ(
        test(QStringLiteral("127.0.0.1/share"), QStringLiteral("faux")),
        QStringLiteral("Non connecté... : l'ordinateur « 127.0.0.1 » a refusé ce login ou ce mot de passe."));
    EXPECT_EQ(test(QStringLiteral("127.0.0.1/nulle"), kPassword),
              QStringLiteral("Non connecté... : l'ordinateur « 127.0.0.1 » n'a pas de partage « nulle »."));
    EXPECT_EQ(test(QStringLiteral("127.0.0.1/share"), kPassword),
              QStringLiteral("La Connexion est établie..."));
    EXPECT_EQ(mounted(), QStringList());
    // Only the computer: the login is tried on the share it lists.
    EXPECT_EQ(test(QStringLiteral("127.0.0.1"), kPassword), QStringLiteral("La Connexion est établie..."));
    EXPECT_EQ(mounted(), QStringList());
    // Testing a connection writes no history rows.
    EXPECT_TRUE(historyTexts().isEmpty()) << historyTexts().join(QLatin1Char('\n')).toStdString();

    samba.stop();
    // With the server stopped, the message says the computer does not answer.
    EXPECT_EQ(test(QStringLiteral("127.0.0.1/share"), kPassword),
              QStringLiteral("Non connecté... : l'ordinateur « 127.0.0.1 » ne répond pas."));
    EXPECT_EQ(placesHolding(home.path(), kPassword.toUtf8()), QStringList());
}

} // namespace
