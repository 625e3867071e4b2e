// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/HomeTree.h"
#include "support/QtPrinters.h"
#include "support/RawNames.h"

namespace {

// The exit code stays -1 when the command did not end normally in time.
struct CommandRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the backup program whose path is fixed at build time, waiting up to 300000 ms (five
// minutes); both outputs are read as UTF-8 once it has ended.
CommandRun runCommand(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KESTRIVANE_BACKUP_COMMAND), arguments);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(RestoreCommand, BringsBackContentsModesAndTimesOfABackup)
{
    QTemporaryDir dir;
    const RawNames::RemovedAtEnd removed(dir.path());
    const QString source = dir.filePath(QStringLiteral("maison"));
    const QString target = dir.filePath(QStringLiteral("cle"));
    const QString restored = dir.filePath(QStringLiteral("rendu"));
    QDir().mkpath(target);
    // The figure passed to kMake is looked for again in the --list output below.
    ASSERT_EQ(RawNames::runPython(HomeTree::kMake, {source, QStringLiteral("1073741824")}), QByteArray());
    const CommandRun backup = runCommand({QStringLiteral("--no-log"), source, target});
    ASSERT_EQ(backup.exitCode, 0) << qPrintable(backup.err);
    // The archive is the first .zip found in the target folder.
    const QString archive = QDir(target).entryInfoList({QStringLiteral("*.zip")}).value(0).filePath();

    const CommandRun check = runCommand({QStringLiteral("--check"), archive});
    EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);
    EXPECT_EQ(check.out, QStringLiteral("11 entrées vérifiées, 0 endommagées\n"));

    const CommandRun restore = runCommand({QStringLiteral("--restore"), archive, restored});
    ASSERT_EQ(restore.exitCode, 0) << qPrintable(restore.err);
    // A restore recreates the source's absolute path below the destination, hence restored +
    // source.
    EXPECT_EQ(RawNames::runPython(HomeTree::kCompare, {source, restored + source}), QByteArray("6\n"));

    // Again: every file is there already and is kept; then only one folder, in a fresh place.
    const CommandRun again = runCommand({QStringLiteral("--restore"), archive, restored});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, QStringLiteral("Restaurés : 0, ignorés (déjà présents) : 6, en échec : 0\n"));
    const QString only = dir.filePath(QStringLiteral("seulement"));
    const CommandRun some = runCommand({QStringLiteral("--restore"), archive, only, QStringLiteral("--only"),
                                        source.mid(1) + QStringLiteral("/bin")});
    EXPECT_EQ(some.exitCode, 0) << qPrintable(some.err);
    EXPECT_TRUE(QFile::exists(only + source + QStringLiteral("/bin/lancer.sh")));
    EXPECT_FALSE(QFile::exists(only + source + QStringLiteral("/lettre.txt")));

    const CommandRun list = runCommand({QStringLiteral("--list"), archive});
    EXPECT_EQ(list.exitCode, 0);
    // --list lines hold a size followed by a tab, and end with the entry's name.
    EXPECT_TRUE(list.out.contains(QStringLiteral("1073741824\t")));
    EXPECT_TRUE(list.out.contains(source.mid(1) + QStringLiteral("/lettre.txt\n")));
}

// A flipped byte, a cut directory and a cut entry must each make --check exit with 4 and name the
// damage.
TEST(RestoreCommand, CheckNamesTheEntryOfAFlippedByteAndOfACutArchive)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("a.zip"));
    // Two deflated entries; a byte in the middle of the second's data flipped.
    const QByteArray made = RawNames::runPython(QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('premier.txt', b'un deux trois ' * 2000)
    z.writestr('dossier/second.txt', bytes(range(256)) * 400)
with zipfile.ZipFile(sys.argv[1]) as z:
    i = z.getinfo('dossier/second.txt')
    print(i.header_offset + 30 + len(i.filename) + i.compress_size // 2, end='')
)"),
                                                {archive});
    bool number = false;
    const qint64 at = made.toLongLong(&number);
    ASSERT_TRUE(number) << made.constData();
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The size is kept before writing, so the archive can be cut relative to it later.
    const qint64 size = file.size();
    file.seek(at);
    char byte = 0;
    file.getChar(&byte);
    file.seek(at);
    // XOR with 0x20 flips a single bit of that byte.
    file.putChar(char(byte ^ 0x20));
    file.close();

    const CommandRun flipped = runCommand({QStringLiteral("--check"), archive});
    EXPECT_EQ(flipped.exitCode, 4);
    EXPECT_TRUE(flipped.err.startsWith(QStringLiteral("dossier/second.txt : "))) << qPrintable(flipped.err);
    // Only the damaged entry gives an error line; the first entry still checks clean.
    EXPECT_EQ(flipped.err.count(QLatin1Char('\n')), 1);
    EXPECT_EQ(flipped.out, QStringLiteral("2 entrées vérifiées, 1 endommagées\n"));

    // Cutting 200 bytes from the end reaches into the directory.
    ASSERT_TRUE(file.resize(size - 200)); // into the directory
    const CommandRun cut = runCommand({QStringLiteral("--check"), archive});
    EXPECT_EQ(cut.exitCode, 4);
    EXPECT_TRUE(cut.err.contains(QStringLiteral("archive tronquée"))) << qPrintable(cut.err);
    // Cut at the flipped byte, which falls inside the second entry's data, so that entry is
    // reported as cut.
    ASSERT_TRUE(file.resize(at)); // inside the second entry's data
    const CommandRun cutShort = runCommand({QStringLiteral("--check"), archive});
    EXPECT_EQ(cutShort.exitCode, 4);
    EXPECT_EQ(cutShort.err, archive + QStringLiteral(" : archive tronquée, dossier/second.txt : coupée\n"));
}

// Each encryption method is tested: a backup made with a password must refuse to be checked
// without it or with the wrong one, and must restore content and mode with the right one.
TEST(RestoreCommand, EncryptedArchivesOpenWithTheirPasswordOnly)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("src"));
    QDir().mkpath(source + QStringLiteral("/sous"));
    QFile file(source + QStringLiteral("/sous/secret.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("confidentiel ").repeated(1000));
    file.close();
    // Mode 0600, which must come back after the restore.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Writes the password followed by a newline and returns the file's path.
    const auto writePassword = [&](const QString &name, const QByteArray &password) {
        QFile passwordFile(dir.filePath(name));
        EXPECT_TRUE(passwordFile.open(QIODevice::WriteOnly));
        passwordFile.write(password + '\n');
        return passwordFile.fileName();
    };
    const QString right = writePassword(QStringLiteral("bon"), "mot de passe");
    const QString wrong = writePassword(QStringLiteral("faux"), "autre chose");
    for (const QString &encryption : {QStringLiteral("pkware"), QStringLiteral("aes256")}) {
        SCOPED_TRACE(qPrintable(encryption));
        const QString target = dir.filePath(QStringLiteral("cible-") + encryption);
        QDir().mkpath(target);
        const CommandRun backup =
            runCommand({QStringLiteral("--no-log"), QStringLiteral("--password-file"), right,
                        QStringLiteral("--encryption"), encryption, source, target});
        ASSERT_EQ(backup.exitCode, 0) << qPrintable(backup.err);
        const QString archive = QDir(target).entryInfoList({QStringLiteral("*.zip")}).value(0).filePath();

        const CommandRun without = runCommand({QStringLiteral("--check"), archive});
        // With no password file the check exits with 2, and its message points to the option.
        EXPECT_EQ(without.exitCode, 2);
        EXPECT_TRUE(without.err.contains(QStringLiteral("--password-file"))) << qPrintable(without.err);
        const CommandRun mistaken =
            runCommand({QStringLiteral("--check"), archive, QStringLiteral("--password-file"), wrong});
        // A wrong password exits with 4 and names the entry it could not decrypt.
        EXPECT_EQ(mistaken.exitCode, 4);
        EXPECT_TRUE(mistaken.err.endsWith(QStringLiteral("secret.txt : mot de passe incorrect\n")))
            << qPrintable(mistaken.err);
        const CommandRun check =
            runCommand({QStringLiteral("--check"), archive, QStringLiteral("--password-file"), right});
        EXPECT_EQ(check.exitCode, 0) << qPrintable(check.err);

        const QString restored = dir.filePath(QStringLiteral("rendu-") + encryption);
        const CommandRun restore = runCommand(
            {QStringLiteral("--restore"), archive, restored, QStringLiteral("--password-file"), right});
        ASSERT_EQ(restore.exitCode, 0) << qPrintable(restore.err);
        QFile back(restored + source + QStringLiteral("/sous/secret.txt"));
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_EQ(back.readAll(), QByteArray("confidentiel ").repeated(1000));
        struct stat info = {};
        ASSERT_EQ(::stat(QFile::encodeName(back.fileName()).constData(), &info), 0);
        // Only the permission bits are compared.
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    }
}
