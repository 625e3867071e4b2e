// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "support/QtPrinters.h"
#include "support/TempHome.h"

namespace {

// The real program, started as a user would, in a fresh HOME.
class ProcessTest : public ::testing::Test
{
protected:
    ProcessTest()
    {
        // With settings present the program starts straight into the tray and opens no help page.
        QDir().mkpath(home.dataFolder());
        QFile settings(settingsPath());
        settings.open(QIODevice::WriteOnly);
        settings.write("[Form1]\r\nSpinEdit_1=20\r\n");
        // A runtime folder as the desktop makes it: the user's alone.
        QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString settingsPath() const { return home.dataFolder() + QStringLiteral("/serie.ini"); }
    static QByteArray traceOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void startProgram(QProcess &process, const QStringList &arguments = {})
    {
        process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        process.start(QStringLiteral(KESTRIVANE_BINARY), arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    TempHome home;
};

TEST_F(ProcessTest, ASecondStartShowsTheFirstsWindowAndEndsAtOnce)
{
    // With its schedule file too, the start is the ordinary one: the window shows, then goes away.
    QFile schedule(home.dataFolder() + QStringLiteral("/cron-qv.dat"));
    ASSERT_TRUE(schedule.open(QIODevice::WriteOnly));
    schedule.write("\r\n");
    schedule.close();
    const QString trace = home.path() + QStringLiteral("/window-trace");
    qputenv("KESTRIVANE_WINDOW_TRACE", QFile::encodeName(trace));
    QProcess first;
    startProgram(first);
    qunsetenv("KESTRIVANE_WINDOW_TRACE");
    // Shown at the start, then put away about a second later (minimised: there is no tray here).
    const QByteArray started("shown\nminimized\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return traceOf(trace) == started; }, 120000))
        << traceOf(trace).toStdString();

    QProcess second;
    startProgram(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return traceOf(trace) == started + "shown\n"; }, 10000))
        << traceOf(trace).toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(20000));
}

TEST_F(ProcessTest, AtLoginTheProgramGoesToTheTrayWithoutShowingItsWindow)
{
    QFile schedule(home.dataFolder() + QStringLiteral("/cron-qv.dat"));
    ASSERT_TRUE(schedule.open(QIODevice::WriteOnly));
    schedule.write("\r\n");
    schedule.close();
    const QString trace = home.path() + QStringLiteral("/window-trace");
    qputenv("KESTRIVANE_WINDOW_TRACE", QFile::encodeName(trace));
    QProcess program;
    startProgram(program, {QStringLiteral("--autostart")});
    qunsetenv("KESTRIVANE_WINDOW_TRACE");
    // Put away at once (minimised, as there is no tray here); the settings saved on the way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !traceOf(trace).isEmpty(); }, 120000));
    QTest::qWait(1500); // past the second after which an ordinary start hides its window
    EXPECT_EQ(traceOf(trace), QByteArray("minimized\n"));
    EXPECT_TRUE(QFile(settingsPath()).size() > 40);

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(ProcessTest, SigtermSavesTheSettingsAndEndsWithoutAsking)
{
    QProcess program;
    startProgram(program);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(settingsPath()).size() > 40; }, 120000));
    QFile::remove(settingsPath());

    program.terminate(); // SIGTERM
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    QFile settings(settingsPath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("SpinEdit_1=20\r\n"));
}

TEST_F(ProcessTest, SigtermEndsTheProgramWhileAStartUpMessageWaitsForAnAnswer)
{
    // A password that no key here deciphers: the start-up says so in a message box.
    const QByteArray secret = "mot_passe_zip=kvsecret1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\r\n";
    {
        QFile settings(settingsPath());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Form1]\r\nSpinEdit_1=20\r\n" + secret);
    }
    const QString trace = home.path() + QStringLiteral("/window-trace");
    qputenv("KESTRIVANE_WINDOW_TRACE", QFile::encodeName(trace));
    QProcess program;
    startProgram(program);
    qunsetenv("KESTRIVANE_WINDOW_TRACE");
    // The start-up reaches its message, which no one answers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return traceOf(trace).contains("dialog\n"); }, 120000))
        << traceOf(trace).toStdString();
    ASSERT_EQ(program.state(), QProcess::Running);
    QFile::remove(settingsPath());

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    QFile settings(settingsPath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray saved = settings.readAll();
    EXPECT_TRUE(saved.contains("SpinEdit_1=20\r\n"));
    EXPECT_TRUE(saved.contains(secret)) << "kept as it was until typed again";
}

TEST_F(ProcessTest, ASettingsFileTheUserCannotReadIsReportedAndLeftAsItIs)
{
    // Permissions bite only for another user than root: the program runs as nobody in a HOME of its own.
    const QByteArray content = "[Form1]\r\nSpinEdit_1=20\r\n";
    QFile::setPermissions(settingsPath(), {});
    ASSERT_EQ(QProcess::execute(QStringLiteral("chown"),
                                {QStringLiteral("-R"), QStringLiteral("65534:65534"), home.path()}),
              0);
    QProcess program;
    program.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    program.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                   QStringLiteral("--clear-groups"), QStringLiteral(KESTRIVANE_BINARY)});
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString log = home.dataFolder() + QLatin1Char('/') +
                        QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(log).size() > 0; }, 120000));
    QFile logFile(log);
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(logFile.readAll().contains("serie.ini"));
    EXPECT_EQ(program.state(), QProcess::Running) << "the program goes on";

    program.terminate(); // saves the settings on its way out, but not over the file it could not read
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0);
    QFile settings(settingsPath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), content);
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsPath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0u);
}

} // namespace
