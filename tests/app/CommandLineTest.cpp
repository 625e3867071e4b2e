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
    // -1 stays when run gives up on a time-out or a crash, so any exit-code check then fails.
    int exitCode = -1;
    QString out;
    QString err;
};

enum class Display
{
    Offscreen, // the tests' own
    None,      // no display at all, as in a terminal without a desktop
};

// Runs a program to its end; locale: its LANG, when given.
Outcome run(const QString &program, const QStringList &arguments, const QString &folder = QString(),
            Display display = Display::Offscreen, const QString &locale = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG, and LC_MESSAGES and LANGUAGE can override it for messages, so all
    // three go for LANG alone to decide.
    if (!locale.isEmpty()) {
        for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), locale);
    }
    if (display == Display::None) {
        // With these gone no display can be reached, so the programs must answer without one.
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
    }
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // A time-out after 60 s or a crash gives the default Outcome: exit code -1 and empty output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Both streams are read only after the program has ended, and are decoded as UTF-8.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

const QString kWindow = QStringLiteral(KESTRIVANE_BINARY);
const QString kBackup = QStringLiteral(KESTRIVANE_BACKUP_COMMAND);
const QString kVersion = QStringLiteral(KESTRIVANE_PROJECT_VERSION);

class CommandLineTest : public ::testing::Test
{
protected:
    // Each test gets its own TempHome; the first test checks that its dataFolder() was never made.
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
        // The version line is exactly the file name, a space, the project version and a newline,
        // with nothing else on stdout.
        EXPECT_EQ(version.out, name + QLatin1Char(' ') + kVersion + QLatin1Char('\n'));

        const Outcome help = run(program, {QStringLiteral("--help")}, {}, Display::None);
        EXPECT_EQ(help.exitCode, 0) << qPrintable(name + help.err);
        EXPECT_TRUE(help.out.contains(QStringLiteral("--version"))) << qPrintable(help.out);

        // An unknown option must give exit code 2 and be named on stderr; this run keeps the
        // offscreen display.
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
    // "--levle" is misspelt while source and target exist, so only the option can stop the run;
    // exit 2 and an empty target show nothing was written.
    const Outcome wrong = run(kBackup, {QStringLiteral("--levle"), QStringLiteral("fast"),
                                        dir.filePath("source"), dir.filePath("target")});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("target"))).isEmpty());
}

TEST_F(CommandLineTest, TheBackupCommandSpeaksTheLanguageOfItsLocale)
{
    struct Language
    {
        QString locale;
        QStringList help;   // words of its help, the program's and Qt's
        QString wrongLevel; // a level it does not know
        QString noTarget;   // a target folder that is not there
    };
    // Each locale checks words of its help, then the unknown-level and missing-target messages,
    // each compared with the whole of stderr.
    const QList<Language> languages{
        {QStringLiteral("fr_FR.UTF-8"),
         {QStringLiteral("Sauvegarde un dossier dans une archive ZIP"),
          QStringLiteral("Sans les sous-répertoires."), QStringLiteral("Options :")},
         QStringLiteral("Niveau de compression inconnu : lent"),
         QStringLiteral("Cible non présente ")},
        {QStringLiteral("en_US.UTF-8"),
         {QStringLiteral("Backs up a folder into a ZIP archive"), QStringLiteral("Without the subfolders."),
          QStringLiteral("Options:")},
         QStringLiteral("Unknown compression level: lent"),
         QStringLiteral("Target not present: ")},
        {QStringLiteral("es_ES.UTF-8"),
         {QStringLiteral("Copia una carpeta en un archivo ZIP"), QStringLiteral("Sin las subcarpetas."),
          QStringLiteral("Opciones:")},
         QStringLiteral("Nivel de compresión desconocido: lent"),
         QStringLiteral("Destino no presente: ")},
        // Another language: French, as the window.
        {QStringLiteral("de_DE.UTF-8"),
         {QStringLiteral("Sauvegarde un dossier dans une archive ZIP")},
         QStringLiteral("Niveau de compression inconnu : lent"),
         QStringLiteral("Cible non présente ")},
    };
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    const QString absent = dir.filePath(QStringLiteral("absente"));
    QDir().mkpath(source);
    for (const Language &language : languages) {
        SCOPED_TRACE(language.locale.toStdString());
        const Outcome help = run(kBackup, {QStringLiteral("--help")}, {}, Display::None, language.locale);
        EXPECT_EQ(help.exitCode, 0);
        for (const QString &words : language.help)
            EXPECT_TRUE(help.out.contains(words)) << qPrintable(words + QLatin1Char('\n') + help.out);

        // "lent" is no level name, so the run stops on the level with exit 2 and its message
        // alone, before the absent target is reported.
        const Outcome level =
            run(kBackup, {QStringLiteral("--level"), QStringLiteral("lent"), source, absent}, {},
                Display::None, language.locale);
        EXPECT_EQ(level.exitCode, 2);
        EXPECT_EQ(level.err, language.wrongLevel + QLatin1Char('\n'));

        // With a valid source and a target folder that does not exist, the exit code is 1 and the
        // message ends with the target path.
        const Outcome missing =
            run(kBackup, {QStringLiteral("--no-log"), source, absent}, {}, Display::None, language.locale);
        EXPECT_EQ(missing.exitCode, 1);
        EXPECT_EQ(missing.err, language.noTarget + absent + QLatin1Char('\n'));
    }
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
    // The archive is named after the absolute source path with every '/' and ' ' turned into '_';
    // for /tmp/x/Mes documents that is _tmp_x_Mes_documents.zip.
    const QString expected = QString(source)
                                 .replace(QLatin1Char('/'), QLatin1Char('_'))
                                 .replace(QLatin1Char(' '), QLatin1Char('_')) +
                             QStringLiteral(".zip");

    for (const QString &given : {QStringLiteral("Mes documents"), QStringLiteral("./Mes documents")}) {
        // given.size() is 13 or 15, so each form gets its own target, cible-13 or cible-15, and
        // the check sees only its own archive.
        const QString target = dir.filePath(QStringLiteral("cible-%1").arg(given.size()));
        QDir().mkpath(target);
        const Outcome relative =
            run(kBackup, {QStringLiteral("--no-log"), given, QFileInfo(target).fileName()}, dir.path());
        ASSERT_EQ(relative.exitCode, 0) << qPrintable(relative.err);
        EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{expected}) << qPrintable(given);
    }
}

} // namespace
