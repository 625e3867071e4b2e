// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ArchiveCheck.h"
#include "backup/ArchiveLock.h"
#include "backup/ItemRecords.h"
#include "platform/DataFolder.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"
#include "support/RawNames.h"

namespace {

// Result of one child run; exitCode stays -1 and both streams stay empty when runProgram gives up,
// so any check on the exit code then fails.
struct CommandRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program, feeds it input on standard input, waits up to 60 s and returns its exit code
// with standard output and error decoded as UTF-8.
CommandRun runProgram(const QString &program, const QStringList &arguments,
                      const QByteArray &input = QByteArray())
{
    QProcess process;
    process.start(program, arguments);
    // Closing the write channel right after the input gives the child end-of-input, so a command
    // reading a password from "-" sees the end of the stream instead of waiting.
    process.write(input);
    process.closeWriteChannel();
    // A run that times out or crashes returns the default CommandRun, so the test fails on its
    // exit code rather than hanging or reading a partial output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

CommandRun runCommand(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    // Every test runs the same backup command, whose path comes from the KESTRIVANE_BACKUP_COMMAND
    // macro.
    return runProgram(QStringLiteral(KESTRIVANE_BACKUP_COMMAND), arguments, input);
}

// Each test gets a fresh temporary folder holding a source with one file at its root and one in
// the subfolder sous, plus an empty target.
class BackupCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The space in the source's name is kept on purpose: it reaches the command as one
        // argument and is turned into '_' in the archive's name.
        source = dir.path() + QStringLiteral("/Mes documents");
        target = dir.path() + QStringLiteral("/cible");
        QDir().mkpath(source + QStringLiteral("/sous"));
        QDir().mkpath(target);
        // Each line is 14 bytes in UTF-8, because the accented letter takes two, so the file is 14
        // × 200 = 2800 bytes; the encryption tests expect this length back.
        write(source + QStringLiteral("/lettre.doc"), QByteArray("Chère Alice,\n").repeated(200));
        write(source + QStringLiteral("/sous/compte.xls"), "1;2;3\n");
        // The expected archive name is the whole source path with '/' and ' ' turned into '_'; for
        // example "/tmp/x/Mes documents" gives "<target>/_tmp_x_Mes_documents.zip".
        archive = target + QStringLiteral("/") +
                  QString(source)
                      .replace(QLatin1Char('/'), QLatin1Char('_'))
                      .replace(QLatin1Char(' '), QLatin1Char('_')) +
                  QStringLiteral(".zip");
    }

    static void write(const QString &path, const QByteArray &data)
    {
        QFile file(path);
        // ASSERT_TRUE in a helper returns only from write; the test is marked failed but goes on
        // to its next line.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    // Entry name as stored in the archive: the source's absolute path without its leading '/',
    // then the name, e.g. "tmp/x/Mes documents/lettre.doc".
    QString stored(const QString &name) const { return source.mid(1) + QLatin1Char('/') + name; }

    QTemporaryDir dir;
    QString source;
    QString target;
    QString archive;
};

} // namespace

TEST_F(BackupCommandTest, PrintsTheRowsAndASummaryAndWritesTheArchive)
{
    // Two patterns that both match lettre.doc: the second addition is refused.
    const CommandRun run =
        runCommand({source, target, QStringLiteral("--filter"), QStringLiteral("*.doc;*.d*;*.xls"),
                    QStringLiteral("--level"), QStringLiteral("fast")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // Both patterns match lettre.doc, so it gets two rows with the same N° 1 and the second one is
    // refused; the summary counts three files processed but two copied.
    EXPECT_EQ(run.out, QStringLiteral("7\t1\t%1\t\t\n"
                                      "6\t1\t%1\tn'est pas enregistré\t7\n"
                                      "7\t2\t%2\t\t\n"
                                      "Fichiers traités : 3, Répertoires scannés : 1, Fichiers copiés : 2, "
                                      "archive : %3\n")
                           .arg(stored(QStringLiteral("lettre.doc")),
                                stored(QStringLiteral("sous/compte.xls")), archive));
    EXPECT_EQ(runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), archive}).exitCode, 0);
    // zipinfo -v names the deflate sub-type it finds in the entries, which is how --level fast is
    // seen in the written archive.
    EXPECT_TRUE(runTool(QStringLiteral("zipinfo"), {QStringLiteral("-v"), archive})
                    .output.contains(QStringLiteral("compression sub-type (deflation):               fast")));

    // Update: nothing changed, nothing to report; no subfolders: their files are left out.
    const CommandRun again =
        runCommand({source, target, QStringLiteral("--update"), QStringLiteral("--no-subfolders")});
    EXPECT_EQ(again.exitCode, 0);
    // Only the prefix is checked: with --no-subfolders just lettre.doc is processed, and the
    // copied count is left open.
    EXPECT_TRUE(again.out.startsWith(
        QStringLiteral("Fichiers traités : 1, Répertoires scannés : 1, Fichiers copiés : ")))
        << qPrintable(again.out);
}

TEST_F(BackupCommandTest, HiddenFilesGoInUnlessSkippedAndThenTheSummarySaysHowMany)
{
    write(source + QStringLiteral("/.env"), "SECRET=1\n");
    write(source + QStringLiteral("/sous/.gitignore"), "*.o\n");
    // The lambda lists the archive anew on each call, so every check sees the archive written by
    // the run just before it.
    const auto listed = [this] {
        return runTool(QStringLiteral("zipinfo"), {QStringLiteral("-1"), archive}).output.split(u'\n');
    };

    const CommandRun all = runCommand({source, target, QStringLiteral("--no-log")});
    ASSERT_EQ(all.exitCode, 0) << qPrintable(all.err);
    EXPECT_TRUE(all.out.endsWith(QStringLiteral("Fichiers copiés : 4, archive : %1\n").arg(archive)))
        << qPrintable(all.out);
    EXPECT_TRUE(listed().contains(stored(QStringLiteral(".env"))));
    EXPECT_TRUE(listed().contains(stored(QStringLiteral("sous/.gitignore"))));

    const CommandRun skipped =
        runCommand({source, target, QStringLiteral("--no-log"), QStringLiteral("--skip-hidden")});
    ASSERT_EQ(skipped.exitCode, 0) << qPrintable(skipped.err);
    // Skipped hidden files still count as processed (4) but not as copied (2), and a last line
    // gives how many were left out.
    EXPECT_TRUE(skipped.out.endsWith(
        QStringLiteral("Fichiers traités : 4, Répertoires scannés : 1, Fichiers copiés : 2, archive : %1\n"
                       "Fichiers cachés laissés de côté (--skip-hidden) : 2\n")
            .arg(archive)))
        << qPrintable(skipped.out);
    EXPECT_FALSE(listed().contains(stored(QStringLiteral(".env"))));
    EXPECT_FALSE(listed().contains(stored(QStringLiteral("sous/.gitignore"))));
}

TEST_F(BackupCommandTest, ASecondWriterOfTheSameArchiveWaitsThenRefusesAndWritesNothing)
{
    ASSERT_EQ(runCommand({source, target, QStringLiteral("--no-log")}).exitCode, 0);
    QFile written(archive);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    written.close();

    {
        // Another process writes the archive: this one, reached through another spelling of its folder.
        Backup::ArchiveLock other(target + QStringLiteral("/../cible/") + QFileInfo(archive).fileName());
        // A zero timeout must succeed at once, since no command is running at that point.
        ASSERT_EQ(other.acquire(std::chrono::milliseconds(0)), Backup::ArchiveLock::Result::Acquired);
        // A new file gives each run below something to write, so an unchanged archive shows that
        // the refused run wrote nothing.
        write(source + QStringLiteral("/nouveau.txt"), "nouveau");
        // Update, full backup and recovery are each refused with exit code 1 while the lock is
        // held.
        for (const QStringList &arguments :
             {QStringList{source, target, QStringLiteral("--update")}, QStringList{source, target},
              QStringList{source, target, QStringLiteral("--recover")}}) {
            SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
            const CommandRun refused = runCommand(arguments);
            EXPECT_EQ(refused.exitCode, 1);
            EXPECT_TRUE(refused.err.contains(QStringLiteral("en cours d'écriture par une autre sauvegarde")))
                << qPrintable(refused.err);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_EQ(written.readAll(), before) << "the archive is left to its writer";
            written.close();
        }
    }

    // Once the other writer is done, the update goes ahead.
    const CommandRun after =
        runCommand({source, target, QStringLiteral("--update"), QStringLiteral("--no-log")});
    EXPECT_EQ(after.exitCode, 0) << qPrintable(after.err);
    EXPECT_EQ(runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), archive}).exitCode, 0);
}

TEST_F(BackupCommandTest, ReportsTheWorstEventLoopLatencyOnRequest)
{
    const CommandRun run = runCommand({source, target, QStringLiteral("--report-latency")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // The pattern ends with $ after the latency line, so that line must come last, right after the
    // summary line ending in the archive path.
    EXPECT_TRUE(run.out.contains(
        QRegularExpression(QStringLiteral("archive : [^\n]+\nRetard maximal de la boucle d'événements : "
                                          "\\d+ ms\n$"))))
        << qPrintable(run.out);
    // Without --report-latency the latency line must not appear at all.
    EXPECT_FALSE(runCommand({source, target}).out.contains(QStringLiteral("Retard")));
}

TEST_F(BackupCommandTest, ReadsThePasswordFromStandardInputOrAFile)
{
    // The Python script prints whether bit 0, the ZIP encryption flag, is set on every non-folder
    // entry, then the length of the first entry decrypted with the given password; for lettre.doc
    // that is 2800.
    const QString check =
        QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\n"
                       "print(all(i.flag_bits & 1 for i in z.infolist() if not i.is_dir()), "
                       "len(z.read(z.infolist()[0], pwd=sys.argv[2].encode())))");
    // "-" reads the password from standard input; the trailing newline is not part of it, since
    // the archive opens with "mot de passe" alone.
    const CommandRun fromInput = runCommand(
        {source, target, QStringLiteral("--password-file"), QStringLiteral("-")}, "mot de passe\n");
    ASSERT_EQ(fromInput.exitCode, 0) << qPrintable(fromInput.err);
    EXPECT_EQ(runPythonTool(check, archive, QStringLiteral("mot de passe")).output.trimmed(),
              QStringLiteral("True 2800"));

    const QString passwordFile = dir.path() + QStringLiteral("/secret");
    // A CRLF line end is dropped as well: the archive opens with "autre".
    write(passwordFile, "autre\r\n");
    ASSERT_EQ(runCommand({source, target, QStringLiteral("--password-file"), passwordFile}).exitCode, 0);
    EXPECT_EQ(runPythonTool(check, archive, QStringLiteral("autre")).output.trimmed(),
              QStringLiteral("True 2800"));
}

TEST_F(BackupCommandTest, AnEmptyPasswordIsRefusedRatherThanWritingAnOpenArchive)
{
    const QString passwordFile = dir.path() + QStringLiteral("/secret");
    // A file holding only a line end gives an empty password; the command stops with exit code 2
    // before any archive exists.
    write(passwordFile, "\n");
    const CommandRun run = runCommand({source, target, QStringLiteral("--password-file"), passwordFile});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, QStringLiteral("Le mot de passe est vide : %1\n").arg(passwordFile));
    EXPECT_FALSE(QFile::exists(archive));
    // Standard input here is empty, which is refused in the same way.
    EXPECT_EQ(runCommand({source, target, QStringLiteral("--password-file"), QStringLiteral("-")}).exitCode,
              2);
}

TEST_F(BackupCommandTest, Aes256IsOfferedAndReadBy7Zip)
{
    const CommandRun run = runCommand({source, target, QStringLiteral("--password-file"), QStringLiteral("-"),
                                       QStringLiteral("--encryption"), QStringLiteral("aes256")},
                                      "mot de passe\n");
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const ToolResult listing =
        runTool(QStringLiteral("7z"), {QStringLiteral("l"), QStringLiteral("-slt"), archive});
    // 7z -slt prints one Method line per entry; the count of 2 matches the fixture's two files.
    EXPECT_EQ(listing.output.count(QStringLiteral("Method = AES-256 ")), 2) << qPrintable(listing.output);
    const QString out = dir.path() + QStringLiteral("/lu");
    EXPECT_EQ(runTool(QStringLiteral("7z"),
                      {QStringLiteral("x"), QStringLiteral("-pmot de passe"), "-o" + out, archive})
                  .exitCode,
              0);
    // 7z extracts with the stored path, so the letter lands under out followed by the source path
    // without its leading '/'.
    QFile letter(out + QLatin1Char('/') + stored(QStringLiteral("lettre.doc")));
    ASSERT_TRUE(letter.open(QIODevice::ReadOnly));
    EXPECT_EQ(letter.readAll(), QByteArray("Chère Alice,\n").repeated(200));
    // A wrong password must make 7z's test fail, which shows the entries are really encrypted.
    EXPECT_NE(
        runTool(QStringLiteral("7z"), {QStringLiteral("t"), QStringLiteral("-pfaux"), archive}).exitCode, 0);

    // PKWARE stays the default; an unknown method is refused.
    ASSERT_EQ(
        runCommand({source, target, QStringLiteral("--password-file"), QStringLiteral("-")}, "x\n").exitCode,
        0);
    EXPECT_EQ(runTool(QStringLiteral("7z"), {QStringLiteral("l"), QStringLiteral("-slt"), archive})
                  .output.count(QStringLiteral("Method = ZipCrypto ")),
              2);
    // An unknown --encryption value is an argument error, exit code 2, like the other refused
    // options in these tests.
    EXPECT_EQ(runCommand({source, target, QStringLiteral("--encryption"), QStringLiteral("rot13")}).exitCode,
              2);
}

TEST_F(BackupCommandTest, DotsInTheSourceGiveCleanEntriesThatUnzipAccepts)
{
    // "sous/../." resolves back to the source, so the archive keeps the same name and entries hold
    // no "." or ".." parts.
    const CommandRun run = runCommand({source + QStringLiteral("/sous/../."), target});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("archive : %1\n").arg(archive))) << qPrintable(run.out);
    const ToolResult list = runTool(QStringLiteral("zipinfo"), {QStringLiteral("-1"), archive});
    // The exact listing also shows that the subfolder has its own entry, "sous/", listed here
    // after its file.
    EXPECT_EQ(list.output, stored(QStringLiteral("lettre.doc")) + QLatin1Char('\n') +
                               stored(QStringLiteral("sous/compte.xls")) + QLatin1Char('\n') +
                               stored(QStringLiteral("sous/")) + QLatin1Char('\n'));
    EXPECT_EQ(runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), archive}).exitCode, 0);
}

TEST_F(BackupCommandTest, ExitsNonZeroWhenTheBackupCannotRun)
{
    // A missing target is a backup that cannot run, exit code 1; argument errors below give 2
    // instead.
    const CommandRun missing = runCommand({source, dir.path() + QStringLiteral("/absente")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, QStringLiteral("Cible non présente %1/absente\n").arg(dir.path()));
    // Recorded in the day's log as the window records it.
    QFile log(Platform::DataFolder() + QLatin1Char('/') +
              QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(log.readAll())
            .contains(
                QStringLiteral(" Erreur;%1;Cible non présente  %2/absente;;;\r\n").arg(source, dir.path())));
    // Source and target being the same folder is refused with exit code 1.
    EXPECT_EQ(runCommand({source, source}).exitCode, 1);
    const CommandRun systemDrive = runCommand({source, QStringLiteral("/")});
    EXPECT_EQ(systemDrive.exitCode, 1);
    EXPECT_EQ(systemDrive.err,
              QStringLiteral("Vous devez sélectionner un répertoire ou un disque autre que /\n"));
    // An unknown level, a missing target argument and an absent password file are argument errors,
    // exit code 2.
    EXPECT_EQ(runCommand({source, target, QStringLiteral("--level"), QStringLiteral("max")}).exitCode, 2);
    EXPECT_EQ(runCommand({source}).exitCode, 2);
    EXPECT_EQ(
        runCommand({source, target, QStringLiteral("--password-file"), dir.path() + "/absent"}).exitCode, 2);

    // A write that fails leaves the previous archive as it was.
    ASSERT_EQ(runCommand({source, target}).exitCode, 0);
    QFile previous(archive);
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    const QByteArray before = previous.readAll();
    previous.close();
    // 300000 random bytes fill exactly 75000 quint32 words; random data barely compresses, so the
    // entry cannot fit under the 1000-byte limit set below.
    QByteArray noise(300000, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    write(source + QStringLiteral("/gros.bin"), noise);
    CommandRun failed;
    {
        // The limit lasts only for this block, so later runs in the test are not bound by it.
        FileSizeLimit limit(1000); // inherited by the command
        failed = runCommand({source, target, QStringLiteral("--update")});
    }
    EXPECT_EQ(failed.exitCode, 1);
    // The error names the archive that could not be written.
    EXPECT_TRUE(failed.err.contains(archive)) << qPrintable(failed.err);
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), before);
    // The target still holds one file, with hidden ones counted, so the failed write left no
    // temporary or partial file beside the archive.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(BackupCommandTest, AFileThatCannotBeReadIsReportedAndTheOthersAreKept)
{
    // Reading a process's memory from its start fails even for root.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), source + QStringLiteral("/memoire")));
    // --no-subfolders keeps the run to lettre.doc and the link; exit code 3 marks a backup that
    // ran but left a file out.
    const CommandRun run = runCommand({source, target, QStringLiteral("--no-subfolders")});
    EXPECT_EQ(run.exitCode, 3);
    // The file was confirmed, then could not be read: the count and its row's N° leave it out.
    EXPECT_TRUE(run.out.contains(QStringLiteral("6\t1\t%1\tErreur de Fichier à la lecture\t5\n")
                                     .arg(stored(QStringLiteral("memoire")))))
        << qPrintable(run.out);
    const ToolResult list = runTool(QStringLiteral("zipinfo"), {QStringLiteral("-1"), archive});
    // Only the readable file is stored: no entry for the link and, with no subfolders, none for
    // sous.
    EXPECT_EQ(list.output, stored(QStringLiteral("lettre.doc")) + QLatin1Char('\n'));
}

TEST_F(BackupCommandTest, NamesThatAreNotUtf8AreStoredByteForByteAndReadBackTheSame)
{
    const QString folder = source + QStringLiteral("/noms");
    QDir().mkpath(folder);
    const RawNames::RemovedAtEnd removal(dir.path()); // the extracted copies too
    // The names mix valid and invalid UTF-8 byte sequences with a newline, testing names that are
    // stored as raw bytes.
    const QList<QByteArray> names = {"caf\xc3\xa9.txt", "caf\xe9.txt", "\xff\xfe.txt", "ligne\nsuivante.txt"};
    ASSERT_TRUE(RawNames::makeFiles(folder, names));
    const CommandRun run = runCommand({source, target, QStringLiteral("--no-log")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);

    // Only the UTF-8 name is flagged as UTF-8; the others keep their bytes.
    const QByteArray prefix = QFile::encodeName(stored(QStringLiteral("noms/")));
    // Each pair is an entry's raw name and whether its UTF-8 flag is expected; names made only of
    // ASCII, folder entries included, expect false.
    const QList<std::pair<QByteArray, bool>> expected = {
        {QFile::encodeName(stored(QStringLiteral("lettre.doc"))), false},
        {prefix, false},
        {prefix + "caf\xc3\xa9.txt", true},
        {prefix + "caf\xe9.txt", false},
        {prefix + "ligne\nsuivante.txt", false},
        {prefix + "\xff\xfe.txt", false},
        {QFile::encodeName(stored(QStringLiteral("sous/"))), false},
        {QFile::encodeName(stored(QStringLiteral("sous/compte.xls"))), false},
    };
    EXPECT_EQ(storedNames(archive), expected);

    // One extraction tool with its arguments; the extraction folder is appended per tool below.
    struct Reader
    {
        const char *program;
        QStringList arguments; // the extraction folder follows
    };
    // unzip drops bytes it takes for control characters (the newline, 0xff)
    // from the names it writes unless -^ allows them.
    const Reader readers[] = {
        {"unzip", {QStringLiteral("-q"), QStringLiteral("-^"), archive, QStringLiteral("-d")}},
        {"7z", {QStringLiteral("x"), QStringLiteral("-y"), archive}}};
    for (const Reader &reader : readers) {
        SCOPED_TRACE(reader.program);
        const QString out = dir.path() + QStringLiteral("/lu-") + QLatin1String(reader.program);
        // 7z takes its output folder glued to "-o", while unzip takes it as the argument after
        // "-d".
        const QStringList arguments =
            reader.arguments +
            QStringList{QLatin1String(reader.program) == QLatin1String("7z") ? "-o" + out : out};
        const ToolResult extracted = runTool(QLatin1String(reader.program), arguments);
        ASSERT_EQ(extracted.exitCode, 0) << qPrintable(extracted.output);
        // The extracted files are compared against the names sorted by their bytes.
        QList<QByteArray> sortedNames = names;
        std::sort(sortedNames.begin(), sortedNames.end());
        EXPECT_EQ(RawNames::filesIn(out + QLatin1Char('/') + stored(QStringLiteral("noms"))), sortedNames);
    }

    // An update with nothing changed neither adds them again nor drops them.
    const CommandRun again =
        runCommand({source, target, QStringLiteral("--update"), QStringLiteral("--no-log")});
    EXPECT_EQ(again.exitCode, 0) << qPrintable(again.err);
    // With sous and noms the scan reports two folders, where the runs with only sous report one;
    // nothing changed, so nothing is copied.
    EXPECT_TRUE(again.out.startsWith(QStringLiteral("Fichiers traités : 6, Répertoires scannés : 2, "
                                                    "Fichiers copiés : 0,")))
        << qPrintable(again.out);
    // The entries after the update must be the same names with the same flags as after the first
    // run.
    EXPECT_EQ(storedNames(archive), expected);
}

TEST_F(BackupCommandTest, AFolderThatCannotBeReadAndAPathTooLongAreNamedAndTheRestIsArchived)
{
    const QString closed = source + QStringLiteral("/ferme");
    QDir().mkpath(closed);
    write(closed + QStringLiteral("/secret.txt"), "secret");
    QDir().mkpath(source + QStringLiteral("/long"));
    // The deep tree under long must contain a folder the system refuses to open for its path's
    // length; the assert checks that one was made.
    const RawNames::OverlongTree deep(source + QStringLiteral("/long"));
    ASSERT_FALSE(deep.refusedFolder().isEmpty());
    // Rights are removed only after secret.txt is written, since nothing could be created inside
    // the folder afterwards.
    ASSERT_TRUE(QFile::setPermissions(closed, {}));

    // Folder rights bite only for another user than root.
    QString program = QStringLiteral(KESTRIVANE_BACKUP_COMMAND);
    QStringList arguments{source, target, QStringLiteral("--no-log")};
    // Root ignores folder rights, so the command is rerun as user and group 65534 through setpriv,
    // or the test is skipped when setpriv is missing.
    if (::geteuid() == 0) {
        if (QProcess::execute(QStringLiteral("setpriv"), {QStringLiteral("--version")}) != 0)
            GTEST_SKIP() << "running as root without setpriv: an unreadable folder cannot be made";
        // The whole temporary folder is given to that user so it can still read the source and
        // write the archive into the target.
        ASSERT_EQ(QProcess::execute(QStringLiteral("chown"),
                                    {QStringLiteral("-R"), QStringLiteral("65534:65534"), dir.path()}),
                  0);
        // The setpriv options come first, then the command and its own arguments; --clear-groups
        // drops root's supplementary groups as well.
        arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups"), program} +
                    arguments;
        program = QStringLiteral("setpriv");
    }
    const CommandRun run = runProgram(program, arguments);

    // Both failures are reported but do not stop the backup, hence exit code 3.
    EXPECT_EQ(run.exitCode, 3) << qPrintable(run.err);
    // Each unreadable folder is named on standard error with the message for its errno: EACCES for
    // the closed folder, ENAMETOOLONG for the deep one.
    EXPECT_TRUE(run.err.contains(closed + QStringLiteral(" : ") + Backup::unreadableMessage(EACCES) +
                                 QLatin1Char('\n')))
        << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains(deep.refusedFolder() + QStringLiteral(" : ") +
                                 Backup::unreadableMessage(ENAMETOOLONG) + QLatin1Char('\n')))
        << qPrintable(run.err);
    // Its row in the copied-files list, after whichever files came before it.
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("\t%1\t%2\t13\n").arg(closed, Backup::unreadableMessage(EACCES))))
        << qPrintable(run.out);
    // The files that could be read; the folders are entries of their own.
    const ToolResult list = runTool(QStringLiteral("zipinfo"), {QStringLiteral("-1"), archive});
    QStringList files = list.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Folder entries end in '/', so removing them leaves only the files, which must be the two
    // fixture files and nothing from ferme or long.
    files.removeIf([](const QString &name) { return name.endsWith(QLatin1Char('/')); });
    EXPECT_EQ(files,
              QStringList({stored(QStringLiteral("lettre.doc")), stored(QStringLiteral("sous/compte.xls"))}));
}

TEST_F(BackupCommandTest, TheGuardKeepsTheArchiveOfAnEmptiedSourceWithANoticeAndVersionsAreCounted)
{
    ASSERT_EQ(runCommand({source, target, QStringLiteral("--no-log")}).exitCode, 0);
    QFile::remove(source + QStringLiteral("/lettre.doc"));
    QFile::remove(source + QStringLiteral("/sous/compte.xls"));

    // With every file gone from the source, the run still succeeds, but the guard keeps the
    // previous archive.
    const CommandRun emptied = runCommand({source, target, QStringLiteral("--no-log")});

    EXPECT_EQ(emptied.exitCode, 0) << qPrintable(emptied.err);
    // The notice gives the counts that set off the guard: both fixture files gone, none changed.
    EXPECT_TRUE(emptied.err.contains(QStringLiteral("2 ont disparu de la source et 0 ont changé")))
        << qPrintable(emptied.err);
    EXPECT_TRUE(emptied.err.contains(QStringLiteral("l'archive précédente est gardée comme version")))
        << qPrintable(emptied.err);
    // Two files in the target: the newly written archive and the previous one kept as a version.
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 2);

    // 10, a negative number and a word are each refused as --versions values with exit code 2.
    for (const char *wrong : {"10", "-1", "deux"})
        EXPECT_EQ(
            runCommand({source, target, QStringLiteral("--versions"), QString::fromLatin1(wrong)}).exitCode,
            2)
            << wrong;
}
