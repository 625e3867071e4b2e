// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/QtPrinters.h"
#include "support/TempHome.h"

namespace {

struct Outcome
{
    int exitCode = -1;
    QString out;
    QString err;
};

enum class Display
{
    Offscreen, // the tests' own
    None,      // no display at all, as in a terminal without a desktop
};

// Runs a program to its end.
Outcome run(const QString &program, const QStringList &arguments, const QString &folder = QString(),
            Display display = Display::Offscreen)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display == Display::None) {
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
    }
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

const QString kWindow = QStringLiteral(KESTRIVANE_BINARY);
const QString kBackup = QStringLiteral(KESTRIVANE_BACKUP_COMMAND);
const QString kVersion = QStringLiteral(KESTRIVANE_PROJECT_VERSION);

class CommandLineTest : public ::testing::Test
{
protected:
    TempHome home;
};

TEST_F(CommandLineTest, EveryProgramPrintsItsVersionAndHelpWithoutADisplay)
{
    QStringList programs{kWindow, kBackup};
#ifdef KESTRIVANE_UPDATE_BINARY
    programs.append(QStringLiteral(KESTRIVANE_UPDATE_BINARY));
#endif
    for (const QString &program : programs) {
        const QString name = QFileInfo(program).fileName();
        const Outcome version = run(program, {QStringLiteral("--version")}, {}, Display::None);
        EXPECT_EQ(version.exitCode, 0) << qPrintable(name + version.err);
        EXPECT_EQ(version.out, name + QLatin1Char(' ') + kVersion + QLatin1Char('\n'));

        const Outcome help = run(program, {QStringLiteral("--help")}, {}, Display::None);
        EXPECT_EQ(help.exitCode, 0) << qPrintable(name + help.err);
        EXPECT_TRUE(help.out.contains(QStringLiteral("--version"))) << qPrintable(help.out);

        const Outcome unknown = run(program, {QStringLiteral("--frobnicate")});
        EXPECT_EQ(unknown.exitCode, 2) << qPrintable(name);
        EXPECT_TRUE(unknown.err.contains(QStringLiteral("frobnicate"))) << qPrintable(unknown.err);
    }
    // None of them started the window or made the data folder.
    EXPECT_FALSE(QFileInfo::exists(home.dataFolder()));
}

TEST_F(CommandLineTest, TheBackupCommandRefusesAnUnknownOptionWithoutWriting)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("source")));
    QDir().mkpath(dir.filePath(QStringLiteral("target")));
    const Outcome wrong = run(kBackup, {QStringLiteral("--levle"), QStringLiteral("fast"),
                                        dir.filePath("source"), dir.filePath("target")});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("target"))).isEmpty());
}

TEST_F(CommandLineTest, ARelativeSourceGivesTheArchiveNameOfItsAbsolutePath)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("Mes documents"));
    QDir().mkpath(source);
    QFile file(source + QStringLiteral("/lettre.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Chère Alice\n");
    file.close();
    const QString expected = QString(source)
                                 .replace(QLatin1Char('/'), QLatin1Char('_'))
                                 .replace(QLatin1Char(' '), QLatin1Char('_')) +
                             QStringLiteral(".zip");

    for (const QString &given : {QStringLiteral("Mes documents"), QStringLiteral("./Mes documents")}) {
        const QString target = dir.filePath(QStringLiteral("cible-%1").arg(given.size()));
        QDir().mkpath(target);
        const Outcome relative =
            run(kBackup, {QStringLiteral("--no-log"), given, QFileInfo(target).fileName()}, dir.path());
        ASSERT_EQ(relative.exitCode, 0) << qPrintable(relative.err);
        EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{expected}) << qPrintable(given);
    }
}

} // namespace
