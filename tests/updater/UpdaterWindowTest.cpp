#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "UpdatePeers.h"
#include "platform/LinuxShell.h"
#include "platform/RunningPrograms.h"
#include "support/QtPrinters.h"
#include "support/RecordingShell.h"
#include "support/RootMount.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "updater/TForm1.h"

namespace {

const QDate kInstalled(2026, 6, 1);
const QString kNoNewVersion =
    QStringLiteral("Aucune nouvelle version de Kestrivane\nn'est disponible sur internet.");

void writeFile(const QString &path, const QByteArray &bytes, QFile::Permissions permissions)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
    file.close();
    file.setPermissions(permissions);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    ~StartedProgram()
    {
        if (const auto pid = Platform::RunningPrograms::find(m_path)) {
            Platform::RunningPrograms::askToEnd(*pid);
            EXPECT_TRUE(QTest::qWaitFor([&] { return Platform::RunningPrograms::hasEnded(*pid); }, 30000));
        }
    }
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
    void SetUp() override
    {
        ASSERT_TRUE(site.problem().isEmpty()) << site.problem().toStdString();
        ASSERT_TRUE(key.problem().isEmpty()) << key.problem().toStdString();
        writeFile(program(), "installed program", kProgramRights);
        setInstalledDate();
    }

    QString program() const { return folder + QStringLiteral("/Kestrivane"); }
    QString archive() const { return folder + QStringLiteral("/Kestrivane.zip"); }

    void setInstalledDate()
    {
        QFile file(program());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime(kInstalled, QTime(23, 50)), QFileDevice::FileModificationTime));
    }

    void publishPage(const QByteArray &page) { site.put(QStringLiteral("kestrivane/update.html"), page); }

    void publishRelease(const QList<ZipEntry> &entries)
    {
        ASSERT_TRUE(writeZip(site.path(QStringLiteral("rv/Kestrivane.zip")), entries));
        ASSERT_TRUE(key.sign(site.path(QStringLiteral("rv/Kestrivane.zip"))));
    }

    std::unique_ptr<Updater::TForm1> makeWindow(Platform::Shell &shell)
    {
        auto window = std::make_unique<Updater::TForm1>(folder, site.url(), key.publicKey(), shell, dialogs);
        window->show();
        return window;
    }

    static QString status(QWidget &window)
    {
        return window.findChild<QLabel *>(QStringLiteral("Label1"))->text();
    }
    static QPushButton *updateButton(QWidget &window)
    {
        return window.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    }
    static void runUpdate(QWidget &window) { QTest::mouseClick(updateButton(window), Qt::LeftButton); }

    TempHome home;
    TestSite site;
    SigningKey key;
    QTemporaryDir outer;
    QString folder = outer.filePath(QStringLiteral("installation"));
    ScriptedDialogs dialogs;
    RecordingShell shell;
};

TEST_F(UpdaterWindowTest, AReleaseOfTheInstalledDayIsNoUpdate)
{
    const QString shortDate = QLocale::system().toString(kInstalled, QLocale::ShortFormat);
    for (const QByteArray &page : {QByteArray("2026-06-01\r\nNotes de version\r\n"),
                                   QByteArray("2026-06-01\nNotes de version\n"), shortDate.toUtf8() + "\n"}) {
        publishPage(page);
        auto window = makeWindow(shell);
        runUpdate(*window);

        EXPECT_EQ(status(*window), kNoNewVersion) << page.toStdString();
        EXPECT_TRUE(updateButton(*window)->isEnabled());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("Label3"))->text(), shortDate);
        EXPECT_EQ(
            window->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText().split('\n').first(),
            QString::fromUtf8(page).split(QRegularExpression(QStringLiteral("\r?\n"))).first());
        EXPECT_TRUE(shell.started.isEmpty());
        EXPECT_TRUE(dialogs.asked.isEmpty());
    }
}

TEST_F(UpdaterWindowTest, AnEmptyOrMissingPageAnnouncesNothing)
{
    for (const auto &[page, published] : {std::pair{QByteArray(), true}, std::pair{QByteArray("0\r\n"), true},
                                          std::pair{QByteArray(), false}}) {
        QFile::remove(site.path(QStringLiteral("kestrivane/update.html")));
        if (published)
            publishPage(page);
        auto window = makeWindow(shell);
        runUpdate(*window);

        EXPECT_EQ(status(*window), kNoNewVersion) << page.toStdString();
        EXPECT_TRUE(window->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText().isEmpty());
        EXPECT_TRUE(updateButton(*window)->isEnabled());
        EXPECT_TRUE(shell.started.isEmpty());
    }
}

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
    QFile::remove(program());
    auto window = makeWindow(shell);
    runUpdate(*window);
    EXPECT_EQ(status(*window),
              QStringLiteral(
                  "La mise à jour, ne trouve pas le fichier d'origine\nKestrivane sur votre ordinateur."));
    EXPECT_FALSE(updateButton(*window)->isEnabled());

    RootMount mount(folder);
    if (!mount.problem().isEmpty())
        GTEST_SKIP() << mount.problem().toStdString();
    writeFile(program(), "installed program", kProgramRights);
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(settings).size() > 40; }, 30000));

    const QByteArray mark = "\nrelease of 2026-06-02\n";
    publishRelease(
        {ZipEntry::fileThen(QStringLiteral("Kestrivane"), QStringLiteral(KESTRIVANE_BINARY), mark, 0755),
         {QStringLiteral("Kestrivane.html"), "new help", 0644},
         {QStringLiteral("lang/FRANCAIS.ini"), "[FRANCAIS]\r\n", 0644}});
    publishPage("2026-06-02\r\n");
    Platform::LinuxShell realShell;
    const StartedProgram restarted(program());
    auto window = makeWindow(realShell);
    runUpdate(*window);

    // The running program was asked to end and closed in order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running.exitCode(), 0);
    EXPECT_TRUE(readAll(program()).endsWith(mark));
    EXPECT_TRUE(QFileInfo(program()).isExecutable());
    EXPECT_EQ(readAll(folder + QStringLiteral("/Kestrivane.html")), "new help");
    EXPECT_EQ(readAll(folder + QStringLiteral("/lang/FRANCAIS.ini")), "[FRANCAIS]\r\n");
    EXPECT_FALSE(QFileInfo::exists(archive()));
    EXPECT_EQ(dialogs.asked,
              QStringList{QStringLiteral("La mise à jour de Kestrivane est terminée et installée.\n"
                                         "Kestrivane à été redémarré automatiquement.")});
    EXPECT_FALSE(window->isVisible());

    // The program runs again, and it is the new one.
    std::optional<qint64> pid;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (pid = Platform::RunningPrograms::find(program())).has_value(); }, 30000));
    EXPECT_NE(*pid, running.processId());
    const QString exe = QStringLiteral("/proc/%1/exe").arg(*pid);
    EXPECT_EQ(QFile::symLinkTarget(exe), program());
    EXPECT_TRUE(readAll(exe).endsWith(mark));
}

TEST_F(UpdaterWindowTest, AFailedDownloadOrVerificationInstallsNothing)
{
    writeFile(folder + QStringLiteral("/Kestrivane.html"), "old help", kReadOnly);
    const QList<ZipEntry> release{{QStringLiteral("Kestrivane"), "new program", 0755},
                                  {QStringLiteral("lang/FRANCAIS.ini"), "[FRANCAIS]", 0644}};
    const QString published = site.path(QStringLiteral("rv/Kestrivane.zip"));
    const struct
    {
        const char *what;
        std::function<void()> publish;
        QString message;
    } cases[] = {
        {"tampered archive",
         [&] {
             publishRelease(release);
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
         QStringLiteral("La signature de la mise à jour est introuvable sur le site : ")},
        {"malformed signature",
         [&] {
             publishRelease(release);
             site.put(QStringLiteral("rv/Kestrivane.zip.minisig"), "<html>signature</html>");
         },
         QStringLiteral(
             "La signature de la mise à jour est illisible.\nLa mise à jour n'est pas installée.")},
        {"signed archive with a parent folder entry",
         [&] {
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
    publishPage("2026-06-02\r\n");
    for (const auto &c : cases) {
        c.publish();
        const auto before = snapshot(outer.path());
        dialogs.asked.clear();
        shell.started.clear();
        auto window = makeWindow(shell);
        runUpdate(*window);

        ASSERT_EQ(dialogs.asked.size(), 1) << c.what;
        EXPECT_TRUE(dialogs.asked.first().startsWith(c.message)) << dialogs.asked.first().toStdString();
        EXPECT_EQ(snapshot(outer.path()), before) << c.what;
        // The program is started again and the window ends, without the success message.
        EXPECT_EQ(shell.started, QStringList{program()}) << c.what;
        EXPECT_FALSE(QFileInfo::exists(archive())) << c.what;
        EXPECT_FALSE(window->isVisible()) << c.what;
    }
}

TEST_F(UpdaterWindowTest, QuittingDuringTheDownloadEndsQuietlyAndStartsTheProgramAgain)
{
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
    quit.start(0);
    runUpdate(*window);

    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(shell.started, QStringList{program()});
    EXPECT_EQ(snapshot(outer.path()), before);
}

} // namespace
