// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVersionNumber>

#include "UpdatePeers.h"
#include "platform/LinuxShell.h"
#include "platform/RunningPrograms.h"
#include "support/QtPrinters.h"
#include "support/RecordingShell.h"
#include "support/RootMount.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "updater/UpdateWindow.h"

namespace {

const QDate kInstalled(2026, 6, 1);
// Compared whole with the status label, so any change to the window's wording or line break must
// be copied here.
const QString kNoNewVersion =
    QStringLiteral("Aucune nouvelle version de Kestrivane\nn'est disponible sur internet.");
// Only a prefix: the tests check that the status starts with it and then contains a reason such as
// "404".
const QString kUnreachable = QStringLiteral("Le site de mise à jour n'a pas pu être joint : ");
// This build's version, and releases around it.
const QVersionNumber kBuild = QVersionNumber::fromString(QStringLiteral(KESTRIVANE_PROJECT_VERSION));
// One major version above the build, so it is newer whatever minor or patch the build has; a build
// 3.4.2 gives 4.0. kOlder is expected to compare below kBuild, which the refusal test relies on.
const QVersionNumber kNewer(kBuild.majorVersion() + 1, 0);
const QVersionNumber kOlder({0, 0, 0, 1});

// Creates missing parent folders, truncates, and sets the permissions only after closing, so a
// read-only mode such as kReadOnly does not block the write itself. A failed ASSERT_TRUE here
// returns from writeFile only, not from the calling test.
void writeFile(const QString &path, const QByteArray &bytes, QFile::Permissions permissions)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
    file.close();
    file.setPermissions(permissions);
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// kProgramRights is 0750: owner may read, write and run, group may read and run, others nothing.
// kReadOnly is 0444; the help file is written with it so the tests show that an update still
// replaces a file nobody may write.
constexpr QFile::Permissions kProgramRights =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
constexpr QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

// Asks a program started by the updater to end when the test is over, whatever its outcome.
class StartedProgram final
{
public:
    explicit StartedProgram(const QString &path)
        : m_path(path)
    {
    }
    // Looks the program up by its path only at destruction, so it finds whichever instance the
    // updater started during the test; if none runs, nothing is done.
    ~StartedProgram()
    {
        if (const auto pid = Platform::RunningPrograms::find(m_path)) {
            Platform::RunningPrograms::askToEnd(*pid);
            // A non-fatal expectation, so a slow end is reported without aborting the destructor;
            // the wait lasts at most 30 s.
            EXPECT_TRUE(QTest::qWaitFor([&] { return Platform::RunningPrograms::hasEnded(*pid); }, 30000));
        }
    }
    // Not copyable, so only one destructor asks a given program to end.
    StartedProgram(const StartedProgram &) = delete;
    StartedProgram &operator=(const StartedProgram &) = delete;

private:
    QString m_path;
};

// The Update window on a temporary installation, against a loopback site
// whose releases are signed by a key made for the test.
class UpdaterWindowTest : public ::testing::Test
{
protected:
    // Checks that the loopback site and the key were set up, then installs a dummy program whose
    // modification time is the installed date that the page's date is compared with.
    void SetUp() override
    {
        ASSERT_TRUE(site.problem().isEmpty()) << site.problem().toStdString();
        ASSERT_TRUE(key.problem().isEmpty()) << key.problem().toStdString();
        writeFile(program(), "installed program", kProgramRights);
        setInstalledDate();
    }

    QString program() const { return folder + QStringLiteral("/Kestrivane"); }
    // Where the download lands inside the installation; every test expects it to be gone
    // afterwards, whether the update succeeded or not.
    QString archive() const { return folder + QStringLiteral("/Kestrivane.zip"); }

    // The file is opened read-write because setFileTime works on an open file. Called again
    // whenever program() is replaced, so the replacement carries the same date.
    void setInstalledDate()
    {
        QFile file(program());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime(kInstalled, QTime(23, 50)), QFileDevice::FileModificationTime));
    }

    // The page's first line is read as the release date; the page text appears in the Memo1 notes.
    void publishPage(const QByteArray &page) { site.put(QStringLiteral("kestrivane/update.html"), page); }

    // Writes the archive at rv/Kestrivane.zip and signs it with "version:" plus the version, which
    // is where the window takes the release's version from, independently of the page's date.
    void publishRelease(const QList<ZipEntry> &entries, const QVersionNumber &version = kNewer)
    {
        ASSERT_TRUE(writeZip(site.path(QStringLiteral("rv/Kestrivane.zip")), entries));
        ASSERT_TRUE(key.sign(site.path(QStringLiteral("rv/Kestrivane.zip")), false,
                             QStringLiteral("version:") + version.toString()));
    }

    // Passes the installation folder, site URL, public key, the chosen shell and the shared
    // dialogs; the window is shown so later isVisible checks can tell that a finished update
    // closed it.
    std::unique_ptr<Updater::UpdateWindow> makeWindow(Platform::Shell &shell)
    {
        auto window =
            std::make_unique<Updater::UpdateWindow>(folder, site.url(), key.publicKey(), shell, dialogs);
        window->show();
        return window;
    }

    // Widgets are found by object name: Label1 is the status, BitBtn1 the update button, BitBtn2
    // Quitter, Label3 the version, Memo1 the notes. A renamed widget makes findChild return null
    // and the test crash.
    static QString status(QWidget &window)
    {
        return window.findChild<QLabel *>(QStringLiteral("Label1"))->text();
    }
    static QPushButton *updateButton(QWidget &window)
    {
        return window.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    }
    // The tests check results right after this click and rely on timers firing during it, so the
    // whole update, including its waits, runs inside the click while events are processed.
    static void runUpdate(QWidget &window) { QTest::mouseClick(updateButton(window), Qt::LeftButton); }

    // Members are built in declaration order, so outer exists before folder is computed from it.
    TempHome home;
    TestSite site;
    SigningKey key;
    QTemporaryDir outer;
    // Not created here; writeFile's mkpath in SetUp creates it.
    QString folder = outer.filePath(QStringLiteral("installation"));
    ScriptedDialogs dialogs;
    // Collects the programs the window asked to start; it is shared by every window a test makes,
    // so loops clear it or expect it to stay empty.
    RecordingShell shell;
};

// Three page forms for the installed day: CRLF ISO date, LF ISO date and the system's short date.
// None counts as newer, and a release of kBuild itself would not be either.
TEST_F(UpdaterWindowTest, AReleaseOfTheInstalledVersionIsNoUpdate)
{
    publishRelease({{QStringLiteral("Kestrivane"), "same program", 0755}}, kBuild);
    // Depends on the locale at run time, so this case checks that the system's short date format
    // is accepted too.
    const QString shortDate = QLocale::system().toString(kInstalled, QLocale::ShortFormat);
    for (const QByteArray &page : {QByteArray("2026-06-01\r\nNotes de version\r\n"),
                                   QByteArray("2026-06-01\nNotes de version\n"), shortDate.toUtf8() + "\n"}) {
        publishPage(page);
        auto window = makeWindow(shell);
        runUpdate(*window);

        EXPECT_EQ(status(*window), kNoNewVersion) << page.toStdString();
        EXPECT_TRUE(updateButton(*window)->isEnabled());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("Label3"))->text(), kBuild.toString());
        // Splitting the page on an optional CR means the notes must show the first line with any
        // trailing CR removed.
        EXPECT_EQ(
            window->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText().split('\n').first(),
            QString::fromUtf8(page).split(QRegularExpression(QStringLiteral("\r?\n"))).first());
        EXPECT_TRUE(shell.started.isEmpty());
        EXPECT_TRUE(dialogs.asked.isEmpty());
    }
}

TEST_F(UpdaterWindowTest, AnEmptyPageAnnouncesNothing)
{
    // An empty page and a page whose first line is "0" both announce nothing and leave the notes
    // empty.
    for (const QByteArray &page : {QByteArray(), QByteArray("0\r\n")}) {
        publishPage(page);
        auto window = makeWindow(shell);
        runUpdate(*window);

        EXPECT_EQ(status(*window), kNoNewVersion) << page.toStdString();
        EXPECT_TRUE(window->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText().isEmpty());
        EXPECT_TRUE(updateButton(*window)->isEnabled());
        EXPECT_TRUE(shell.started.isEmpty());
    }
}

TEST_F(UpdaterWindowTest, ASiteThatCannotBeReachedIsSaidWithTheReason)
{
    // A missing page, and a site where nothing answers.
    QTcpServer closed;
    // Listening then closing yields a local port where nothing answers, so the connection is
    // refused. "onnect" matches both "Connection" and "connect".
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString nowhere = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    for (const auto &[url, reason] :
         {std::pair{site.url(), QStringLiteral("404")}, std::pair{nowhere, QStringLiteral("onnect")}}) {
        auto window = std::make_unique<Updater::UpdateWindow>(folder, url, key.publicKey(), shell, dialogs);
        window->show();
        runUpdate(*window);

        EXPECT_TRUE(status(*window).startsWith(kUnreachable)) << status(*window).toStdString();
        EXPECT_TRUE(status(*window).contains(reason)) << status(*window).toStdString();
        EXPECT_TRUE(updateButton(*window)->isEnabled());
        EXPECT_TRUE(shell.started.isEmpty());
        EXPECT_TRUE(dialogs.asked.isEmpty());
    }
}

TEST_F(UpdaterWindowTest, ASignedOlderReleaseIsRefusedBeforeAnythingIsStopped)
{
    // The page says "newer" (it is not signed); the signature says which version it is.
    publishRelease({{QStringLiteral("Kestrivane"), "old program", 0755}}, kOlder);
    publishPage("2099-01-01\r\n");
    // Taken over the whole outer folder, so any file written, removed or changed anywhere in it
    // fails the comparison.
    const auto before = snapshot(outer.path());
    auto window = makeWindow(shell);
    runUpdate(*window);

    EXPECT_EQ(status(*window),
              QStringLiteral("La version %1 proposée par le site n'est pas plus récente que la "
                             "version installée %2 de Kestrivane : elle n'est pas installée.")
                  .arg(kOlder.toString(), kBuild.toString()));
    EXPECT_EQ(snapshot(outer.path()), before);
    EXPECT_TRUE(shell.started.isEmpty());
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(updateButton(*window)->isEnabled());
}

// Reported in a dialog rather than the status, and unlike an unreachable site the button stays
// disabled, so no retry is offered.
TEST_F(UpdaterWindowTest, AFirstLineThatIsNoDateEndsTheCheck)
{
    publishPage("bientôt\r\n");
    auto window = makeWindow(shell);
    runUpdate(*window);
    EXPECT_EQ(dialogs.asked, QStringList{QStringLiteral("'bientôt' n'est pas une date correcte")});
    EXPECT_FALSE(updateButton(*window)->isEnabled());
    EXPECT_TRUE(shell.started.isEmpty());
}

TEST_F(UpdaterWindowTest, AMissingProgramOrASystemWideInstallationIsSaidAtOnce)
{
    publishPage("2026-06-02\r\n");
    // Without the program nothing can be updated, and the button is disabled at once.
    QFile::remove(program());
    auto window = makeWindow(shell);
    runUpdate(*window);
    EXPECT_EQ(status(*window),
              QStringLiteral(
                  "La mise à jour, ne trouve pas le fichier d'origine\nKestrivane sur votre ordinateur."));
    EXPECT_FALSE(updateButton(*window)->isEnabled());

    // The second half needs a mount it can remount; when RootMount cannot provide one the test is
    // skipped after the first half's checks have already run.
    RootMount mount(folder);
    if (!mount.problem().isEmpty())
        GTEST_SKIP() << mount.problem().toStdString();
    writeFile(program(), "installed program", kProgramRights);
    // Remounting read-only makes the installation unwritable, which the window reports as a
    // system-wide installation.
    ASSERT_EQ(QProcess::execute(QStringLiteral("mount"),
                                {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}),
              0);
    auto systemWide = makeWindow(shell);
    runUpdate(*systemWide);
    EXPECT_EQ(status(*systemWide),
              QStringLiteral("Kestrivane est installé pour tout le système : mettez-le à jour "
                             "avec le gestionnaire de paquets."));
    EXPECT_FALSE(updateButton(*systemWide)->isEnabled());
    EXPECT_TRUE(shell.started.isEmpty());
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(UpdaterWindowTest, ANewerReleaseReplacesTheRunningProgramAndStartsItAgain)
{
    // The real program runs from the installation, its settings in place.
    QFile::remove(program());
    // The real program is installed and run, so the updater has a live process to end and replace.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRIVANE_BINARY), program()));
    setInstalledDate();
    writeFile(folder + QStringLiteral("/Kestrivane.html"), "old help", kReadOnly);
    QDir().mkpath(home.dataFolder());
    const QString settings = home.dataFolder() + QStringLiteral("/serie.ini");
    writeFile(settings, "[Form1]\r\nSpinEdit_1=20\r\n", QFile::ReadOwner | QFile::WriteOwner);
    QProcess running;
    running.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    running.start(program(), {});
    ASSERT_TRUE(running.waitForStarted(10000));
    // The seeded settings are 24 bytes, so a size above 40 shows that the running program has
    // written its own settings and is fully up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(settings).size() > 40; }, 30000));

    // The checks below expect the new program to be the binary followed by these bytes, which tell
    // it apart from the old one on disk and under /proc.
    const QByteArray mark = "\nrelease of 2026-06-02\n";
    publishRelease(
        {ZipEntry::fileThen(QStringLiteral("Kestrivane"), QStringLiteral(KESTRIVANE_BINARY), mark, 0755),
         {QStringLiteral("Kestrivane.html"), "new help", 0644},
         {QStringLiteral("lang/FRANCAIS.ini"), "[FRANCAIS]\r\n", 0644}});
    publishPage("2026-06-02\r\n");
    // A real shell so the new program truly starts. restarted is declared before window, so it is
    // destroyed after it and ends the restarted program when the test is over.
    Platform::LinuxShell realShell;
    const StartedProgram restarted(program());
    auto window = makeWindow(realShell);
    runUpdate(*window);

    // The running program was asked to end and closed in order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.state() == QProcess::NotRunning; }, 30000));
    // A normal exit with code 0 shows the old program was asked to end and closed itself, rather
    // than being killed.
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running.exitCode(), 0);
    EXPECT_TRUE(readAll(program()).endsWith(mark));
    EXPECT_TRUE(QFileInfo(program()).isExecutable());
    EXPECT_EQ(readAll(folder + QStringLiteral("/Kestrivane.html")), "new help");
    EXPECT_EQ(readAll(folder + QStringLiteral("/lang/FRANCAIS.ini")), "[FRANCAIS]\r\n");
    EXPECT_FALSE(QFileInfo::exists(archive()));
    EXPECT_EQ(dialogs.asked,
              QStringList{QStringLiteral("La mise à jour de Kestrivane est terminée et installée.\n"
                                         "Kestrivane a été redémarré automatiquement.")});
    EXPECT_FALSE(window->isVisible());

    // The program runs again, and it is the new one.
    std::optional<qint64> pid;
    // pid is assigned inside the predicate, so after the wait it holds the found process.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (pid = Platform::RunningPrograms::find(program())).has_value(); }, 30000));
    EXPECT_NE(*pid, running.processId());
    const QString exe = QStringLiteral("/proc/%1/exe").arg(*pid);
    // The /proc exe link shows the new process runs from the installation path, and its content
    // ending with mark shows it is the new release.
    EXPECT_EQ(QFile::symLinkTarget(exe), program());
    EXPECT_TRUE(readAll(exe).endsWith(mark));
}

TEST_F(UpdaterWindowTest, AFailedDownloadOrVerificationInstallsNothing)
{
    writeFile(folder + QStringLiteral("/Kestrivane.html"), "old help", kReadOnly);
    const QList<ZipEntry> release{{QStringLiteral("Kestrivane"), "new program", 0755},
                                  {QStringLiteral("lang/FRANCAIS.ini"), "[FRANCAIS]", 0644}};
    const QString published = site.path(QStringLiteral("rv/Kestrivane.zip"));
    // stopped true means the failure is found after the program was stopped, so the window must
    // start it again and close; false means it is found earlier and the window stays open.
    const struct
    {
        const char *what;
        std::function<void()> publish;
        QString message;
        bool stopped = true; // the program was stopped (and started again); false: found before that
    } cases[] = {
        {"tampered archive",
         [&] {
             publishRelease(release);
             // Overwriting the archive after signing makes the signature no longer match its
             // content.
             writeZip(published, {{QStringLiteral("Kestrivane"), "other program", 0755}});
         },
         QStringLiteral(
             "La signature ne correspond pas à l'archive de mise à jour : l'archive a été modifiée ou ne "
             "vient pas de l'éditeur.\nLa mise à jour n'est pas installée.")},
        {"missing signature",
         [&] {
             publishRelease(release);
             QFile::remove(published + QStringLiteral(".minisig"));
         },
         QStringLiteral("La signature de la mise à jour est introuvable sur le site : "), false},
        {"malformed signature",
         [&] {
             publishRelease(release);
             site.put(QStringLiteral("rv/Kestrivane.zip.minisig"), "<html>signature</html>");
         },
         QStringLiteral("La signature de la mise à jour est illisible.\nLa mise à jour n'est pas installée."),
         false},
        {"signature without a version",
         [&] {
             publishRelease(release);
             // Signs again without the version text, leaving a valid signature that states no
             // version.
             ASSERT_TRUE(key.sign(published));
         },
         QStringLiteral("La signature de la mise à jour ne certifie aucune version.\n"
                        "La mise à jour n'est pas installée."),
         false},
        {"signed archive with a parent folder entry",
         [&] {
             // The two refused names are found only after stopping, as their stopped flags show.
             publishRelease({release.first(), {QStringLiteral("../x"), "outside", 0644}});
         },
         QStringLiteral("L'archive de mise à jour contient un nom de fichier refusé : ../x.\n"
                        "La mise à jour n'est pas installée.")},
        {"signed archive with an absolute entry",
         [&] {
             publishRelease({release.first(), {outer.filePath(QStringLiteral("x")), "outside", 0644}});
         },
         QStringLiteral("L'archive de mise à jour contient un nom de fichier refusé : ") +
             outer.filePath(QStringLiteral("x"))},
        {"missing archive", [&] { QFile::remove(published); },
         QStringLiteral("Erreur durant le téléchargement : The requested URL returned error: 404")},
    };
    // Published once for every case; since the cases run in order, each publish replaces the
    // previous case's release.
    publishPage("2026-06-02\r\n");
    for (const auto &c : cases) {
        c.publish();
        // Taken after publishing and before the window runs, so only changes made by the updater
        // count.
        const auto before = snapshot(outer.path());
        dialogs.asked.clear();
        shell.started.clear();
        auto window = makeWindow(shell);
        runUpdate(*window);

        ASSERT_EQ(dialogs.asked.size(), 1) << c.what;
        // Only a prefix is checked, since some messages go on with a reason that differs by
        // system.
        EXPECT_TRUE(dialogs.asked.first().startsWith(c.message)) << dialogs.asked.first().toStdString();
        EXPECT_EQ(snapshot(outer.path()), before) << c.what;
        EXPECT_FALSE(QFileInfo::exists(archive())) << c.what;
        if (c.stopped) {
            // The program is started again and the window ends, without the success message.
            EXPECT_EQ(shell.started, QStringList{program()}) << c.what;
            EXPECT_FALSE(window->isVisible()) << c.what;
        } else {
            // Nothing was stopped: the window stays for another try.
            EXPECT_TRUE(shell.started.isEmpty()) << c.what;
            EXPECT_TRUE(window->isVisible()) << c.what;
            EXPECT_TRUE(updateButton(*window)->isEnabled()) << c.what;
        }
    }
}

TEST_F(UpdaterWindowTest, QuittingDuringTheDownloadEndsQuietlyAndStartsTheProgramAgain)
{
    // An 8 MiB archive, 8 << 20 = 8,388,608 bytes, so the download lasts long enough for the timer
    // to see the download status.
    publishRelease({{QStringLiteral("Kestrivane"), QByteArray(8 << 20, 'n'), 0755}});
    publishPage("2026-06-02\r\n");
    const auto before = snapshot(outer.path());
    auto window = makeWindow(shell);
    // "Quitter" as soon as the download is announced.
    QTimer quit;
    QObject::connect(&quit, &QTimer::timeout, window.get(), [&window, &quit] {
        if (status(*window).startsWith(QStringLiteral("Téléchargement"))) {
            quit.stop();
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BitBtn2")), Qt::LeftButton);
        }
    });
    // A zero-interval timer fires on each pass of the event loop, so it polls the status
    // throughout the click.
    quit.start(0);
    runUpdate(*window);

    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(shell.started, QStringList{program()});
    // Quitting during the download leaves the installation unchanged, shows no dialog, and starts
    // the program again.
    EXPECT_EQ(snapshot(outer.path()), before);
}

TEST_F(UpdaterWindowTest, AnUpdateDuringABackupStopsItWhenTheUserAgreesOrWaitsForItsEnd)
{
    using Answer = Platform::Dialogs::Answer;
    const struct
    {
        Answer answer;
        // With -1 the program stays busy until asked to end, so Yes must stop it mid-backup; with
        // 2500 it is busy for 2.5 s, so No makes the updater wait until it is idle.
        int busyMs; // how long the stand-in stays busy; -1 until it is asked to end
        const char *asked;
        QString waitShown;
    } cases[] = {
        {Answer::Yes, -1, "asked to end while busy", QStringLiteral("Arrêt de Kestrivane en cours… (")},
        {Answer::No, 2500, "asked to end while idle",
         QStringLiteral("Attente de la fin des sauvegardes de Kestrivane…")},
    };
    const QString trace = outer.filePath(QStringLiteral("trace"));
    for (const auto &c : cases) {
        // The stand-in runs from the installation, where the release will go.
        QFile::remove(program());
        ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_MAIN_PROGRAM), program()));
        writeFile(folder + QStringLiteral("/Kestrivane.html"), "old help", kReadOnly);
        QFile::remove(trace);
        QProcess running;
        running.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        // The program receives the trace path and busy time; it writes "ready" once started and
        // later records when it was asked to end and which help text it saw at the end.
        running.start(program(), {trace, QString::number(c.busyMs)});
        ASSERT_TRUE(running.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return readAll(trace).startsWith("ready\n"); }, 30000));

        publishRelease({{QStringLiteral("Kestrivane"), "new program", 0755},
                        {QStringLiteral("Kestrivane.html"), "new help", 0644}});
        publishPage("2026-06-02\r\n");
        dialogs.asked.clear();
        dialogs.answers = {c.answer};
        shell.started.clear();
        auto window = makeWindow(shell);
        QStringList shown;
        QTimer watch;
        // Records each distinct status every 20 ms, because the waiting texts are replaced before
        // runUpdate returns.
        QObject::connect(&watch, &QTimer::timeout, window.get(), [&] {
            if (shown.isEmpty() || shown.last() != status(*window))
                shown.append(status(*window));
        });
        watch.start(20);
        runUpdate(*window);
        watch.stop();

        ASSERT_TRUE(QTest::qWaitFor([&] { return running.state() == QProcess::NotRunning; }, 30000));
        EXPECT_EQ(running.exitCode(), 0);
        // Asked first; ended in order; its files replaced only once it was gone.
        EXPECT_EQ(dialogs.asked.value(0),
                  QStringLiteral("Une sauvegarde de Kestrivane est en cours.\nL'arrêter "
                                 "maintenant pour installer la mise à jour ?\n(Non : la "
                                 "mise à jour attend la fin des sauvegardes.)"));
        // "help at the end: old help" shows the files were still the old ones when the program
        // ended, so the replacement came only after it was gone.
        EXPECT_EQ(readAll(trace), QByteArray("ready\n") + c.asked + "\nhelp at the end: old help\n");
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const QString &text) {
            return text.startsWith(c.waitShown);
        })) << shown.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(readAll(folder + QStringLiteral("/Kestrivane.html")), "new help");
        EXPECT_EQ(readAll(program()), "new program");
        // Started again, and the success told.
        EXPECT_EQ(shell.started, QStringList{program()});
        // Two dialogs: the backup question, then the success message.
        EXPECT_EQ(dialogs.asked.size(), 2);
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(UpdaterWindowTest, AnUpdateGivenUpDuringABackupLeavesTheProgramRunning)
{
    QFile::remove(program());
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_MAIN_PROGRAM), program()));
    const QString trace = outer.filePath(QStringLiteral("trace"));
    QProcess running;
    running.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    running.start(program(), {trace, QStringLiteral("-1")});
    ASSERT_TRUE(running.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return readAll(trace).startsWith("ready\n"); }, 30000));
    publishRelease({{QStringLiteral("Kestrivane"), "new program", 0755}});
    publishPage("2026-06-02\r\n");
    // Only the installation is compared, since the trace file lives beside it in outer.
    const auto before = snapshot(folder);

    // "Non", then "Quitter" during the wait.
    dialogs.answers = {Platform::Dialogs::Answer::No};
    auto window = makeWindow(shell);
    QTimer quit;
    QObject::connect(&quit, &QTimer::timeout, window.get(), [&window, &quit] {
        if (status(*window).startsWith(QStringLiteral("Attente"))) {
            quit.stop();
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BitBtn2")), Qt::LeftButton);
        }
    });
    quit.start(0);
    runUpdate(*window);

    // Answering No and then quitting during the wait leaves the program running untouched: its
    // trace holds only "ready", nothing changed, and nothing was started.
    EXPECT_EQ(running.state(), QProcess::Running);
    EXPECT_EQ(readAll(trace), "ready\n");
    EXPECT_EQ(snapshot(folder), before);
    EXPECT_TRUE(shell.started.isEmpty());
    // Ends the program here so no process outlives the test.
    running.terminate();
    EXPECT_TRUE(running.waitForFinished(30000));
}

} // namespace
