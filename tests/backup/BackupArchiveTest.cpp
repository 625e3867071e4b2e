// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/BackupArchive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ArchiveCheck.h"
#include "BackupArchiveFixture.h"
#include "core/ArchiveName.h"
#include "core/Failure.h"
#include "support/FileSizeLimit.h"
#include "support/OpenFiles.h"
#include "support/QtPrinters.h"

using namespace Backup;
using Core::ZipArchiveName;

TEST(storedName, MadeFromTheSourcePath)
{
    // The leading slash of a local path is dropped and the bytes are kept as given, the non-UTF-8
    // one included.
    EXPECT_EQ(ZipArchiveWriter::storedName("/home/alice/Mes documents/caf\xe9.doc"),
              QByteArray("home/alice/Mes documents/caf\xe9.doc"));
    // For a path starting with two slashes, the first two names are dropped too, leaving
    // "Data/a.txt".
    EXPECT_EQ(ZipArchiveWriter::storedName("//serveur/partage/Data/a.txt"), QByteArray("Data/a.txt"));
}

// Each class has one text in both modes; only Archive gives nullopt in update mode, so a duplicate
// refusal is silent there while CabError, with the same text, is still shown.
TEST(itemFailureMessage, OneTextPerClassAndSilenceForDuplicatesInUpdateMode)
{
    const QList<std::pair<ErrorClass, QString>> table = {
        {ErrorClass::Archive, QStringLiteral("n'est pas enregistré")},
        {ErrorClass::InOutError, QStringLiteral("Erreur de Fichier à la lecture")},
        {ErrorClass::FilerError, QStringLiteral("Erreur de fichier")},
        {ErrorClass::FileCreateError, QStringLiteral("Erreur à la création")},
        {ErrorClass::FileOpenError, QStringLiteral("Erreur à l'ouverture")},
        {ErrorClass::CabError, QStringLiteral("n'est pas enregistré")},
        {ErrorClass::Other, QStringLiteral("Erreur non répertoriée")},
    };
    for (const auto &[errorClass, message] : table) {
        EXPECT_EQ(itemFailureMessage(errorClass, false), message);
        EXPECT_EQ(itemFailureMessage(errorClass, true),
                  errorClass == ErrorClass::Archive ? std::nullopt : std::optional<QString>(message));
    }
}

// The level bits are (flag_bits >> 1) & 3 of each entry: 0 for normal, 2 for fast, 3 for
// superfast.
TEST_F(BackupArchiveTest, IndependentReadersAcceptEachLevelWithAndWithoutPassword)
{
    // The journal is large enough to be deflated in blocks on two threads.
    const QStringList files = {makeFile(QStringLiteral("lettre.txt"), text()),
                               makeFile(QStringLiteral("photos/été.jpg"), noise(200000)),
                               makeFile(QStringLiteral("vide.txt"), QByteArray()),
                               makeFile(QStringLiteral("journal.log"), text().repeated(400).append("fin"))};
    struct Case
    {
        ArchiveOptions options;
        const char *subType; // as zipinfo -v names it
        int levelBits;
    };
    // checkedLevel(true, true, true) gives SuperFast, as ApplyCompressionOption below shows.
    const QList<Case> cases = {
        {{false, DeflationOption::Normal, QString()}, "normal", 0},
        {{false, DeflationOption::Fast, QStringLiteral("s3cret")}, "fast", 2},
        {{false, checkedLevel(true, true, true), QStringLiteral("mot de passe")}, "superfast", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subType);
        // Each case writes a new archive at the same path, with the case's password.
        backup(files, c.options);
        const QString &password = c.options.password;
        const QMap<QString, QString> found = entries(password);
        const QString encrypted = password.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
        // Four entries, the empty file included.
        ASSERT_EQ(found.size(), 4);
        // "8" is the deflate method, followed by the level bits and the encrypted bit.
        for (const QString &name : {QStringLiteral("lettre.txt"), QStringLiteral("journal.log")})
            EXPECT_TRUE(found[name].startsWith(QStringLiteral("8 %1 %2").arg(c.levelBits).arg(encrypted)))
                << qPrintable(name);
        // Random data and an empty file are stored as they are.
        EXPECT_TRUE(found[QStringLiteral("photos/été.jpg")].startsWith("0 0 " + encrypted));
        EXPECT_TRUE(found[QStringLiteral("vide.txt")].startsWith("0 0 " + encrypted));

        QStringList unzipArguments{QStringLiteral("-t")};
        QStringList sevenZipArguments{QStringLiteral("t")};
        if (!password.isEmpty()) {
            unzipArguments << QStringLiteral("-P") << password;
            sevenZipArguments << "-p" + password;
        }
        // unzip -t and 7z t read and check every entry, with the password when there is one.
        const ToolResult unzip = runTool(QStringLiteral("unzip"), unzipArguments << archivePath);
        EXPECT_EQ(unzip.exitCode, 0) << qPrintable(unzip.output);
        const ToolResult sevenZip = runTool(QStringLiteral("7z"), sevenZipArguments << archivePath);
        EXPECT_EQ(sevenZip.exitCode, 0) << qPrintable(sevenZip.output);
        // zipinfo -v names the deflate sub-type from the level bits, so each level must show its
        // own name.
        const ToolResult zipinfo = runTool(QStringLiteral("zipinfo"), {QStringLiteral("-v"), archivePath});
        EXPECT_TRUE(zipinfo.output.contains(QRegularExpression(
            QStringLiteral("compression sub-type \\(deflation\\):\\s+%1\n").arg(c.subType))))
            << qPrintable(zipinfo.output);
    }
    // The last archive of the loop is the superfast one with a password.
    if (QFile::exists(QStringLiteral("/usr/bin/python3"))) {
        // Without the password the last archive cannot be read.
        EXPECT_NE(runPythonTool(kListEntries, archivePath).exitCode, 0);
    }
}

TEST_F(BackupArchiveTest, EventsForAddedRefusedAndFailedFiles)
{
    const QString kept = makeFile(QStringLiteral("a.txt"), text());
    const QString hidden = makeFile(QStringLiteral(".cache"), text());
    const QString vanishing = makeFile(QStringLiteral("b.txt"), text());
    const QString fifo = source + QStringLiteral("/tube");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    QStringList events;
    QList<int> itemPercents;
    QList<int> savePercents;
    // A capacity of 0 keeps the writer out of update mode, so a second add of the same file is
    // refused.
    BackupArchive archive([](const QString &) { return 0; });
    ArchiveEvents &on = archive.writer().events;
    on.confirmProcessItem = [&](const QString &name, ProcessType) { events << "add " + name; };
    on.processItemFailure = [&](const QString &name, ProcessType, ErrorClass errorClass, int code) {
        events << QStringLiteral("failure %1 %2 %3").arg(name).arg(int(errorClass)).arg(code);
    };
    // Only a.txt's progress is kept, to check that it runs from 0 to 100.
    on.archiveItemProgress = [&](const QString &name, int percent) {
        if (name == stored(QStringLiteral("a.txt")))
            itemPercents << percent;
    };
    on.archiveSaveProgress = [&](int percent) {
        savePercents << percent;
        // The save still ends at 100 and the archive still holds both entries, so a stop given
        // here has no effect.
        archive.CloseArchive(); // a stop given during the write changes nothing
    };

    archive.PrepareArchive(source, target, {});
    // The fifo and the absent path give no event at all, and the second add of a.txt is refused
    // with class 0 and code 7.
    for (const QString &file : {kept, kept, hidden, fifo, vanishing, source + QStringLiteral("/absent")})
        archive.AddFileToArchive(QFile::encodeName(file));
    // Removed after its add event was given, so its failure, class 4 and code 2, comes only when
    // the archive is written at close.
    QFile::remove(vanishing); // gone before the archive is written
    archive.CloseArchiveAtEndOfJob();

    // A hidden file is the scan's to leave out (BackupRunTest): the archive takes what it is given.
    EXPECT_EQ(events, (QStringList{"add " + stored(QStringLiteral("a.txt")),
                                   "failure " + stored(QStringLiteral("a.txt")) + " 0 7",
                                   "add " + stored(QStringLiteral(".cache")),
                                   "add " + stored(QStringLiteral("b.txt")),
                                   "failure " + stored(QStringLiteral("b.txt")) + " 4 2"}));
    ASSERT_FALSE(itemPercents.isEmpty());
    EXPECT_EQ(itemPercents.first(), 0);
    EXPECT_EQ(itemPercents.last(), 100);
    ASSERT_FALSE(savePercents.isEmpty());
    EXPECT_EQ(savePercents.last(), 100);
    // entries() keys are sorted, so ".cache" comes before "a.txt".
    EXPECT_EQ(entries().keys(), (QStringList{QStringLiteral(".cache"), QStringLiteral("a.txt")}));
}

TEST_F(BackupArchiveTest, UpdateKeepsUnchangedEntriesReplacesTouchedOnesAndKeepsRemovedOnes)
{
    const QString same = makeFile(QStringLiteral("same.txt"), text());
    const QString touched = makeFile(QStringLiteral("touched.txt"), text());
    const QString removed = makeFile(QStringLiteral("removed.txt"), text());
    ArchiveOptions options{true, DeflationOption::Normal, QStringLiteral("ancien")};
    // There is no archive yet, so the update option alone does not give update mode.
    backup({same, touched, removed}, options);
    EXPECT_FALSE(updateMode);
    const QMap<QString, QString> before = entries(QStringLiteral("ancien"));

    // Rewritten with a 10 s age instead of an hour, so its date differs from its entry.
    makeFile(QStringLiteral("touched.txt"), "nouveau contenu", 10);
    QFile::remove(removed);
    const QString added = makeFile(QStringLiteral("added.txt"), "neuf");
    // Now empty, so new entries are written without encryption, while kept ones keep the old one.
    options.password.clear();
    // A duplicate pattern gives each file twice; update mode reports nothing.
    const QStringList events = backup({same, touched, added, same, touched, added}, options, 8000);
    EXPECT_TRUE(updateMode);
    // same.txt, unchanged, is neither written nor reported; the old touched.txt entry is removed
    // after the new one is added.
    EXPECT_EQ(events, (QStringList{"add " + stored(QStringLiteral("touched.txt")),
                                   "add " + stored(QStringLiteral("added.txt")),
                                   "remove " + stored(QStringLiteral("touched.txt"))}));

    // Python reads each entry with one password at most: check the kept ones
    // with the old password, the new ones without.
    const QString check = QStringLiteral(R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
for i in z.infolist():
    pw = b'ancien' if i.flag_bits & 1 else None
    data = z.read(i, pwd=pw)
    print(i.filename.split('documents/')[1], i.flag_bits & 1, i.compress_size, i.CRC, len(data))
)");
    const ToolResult result = runPythonTool(check, archivePath);
    ASSERT_EQ(result.exitCode, 0) << qPrintable(result.output);
    const QStringList lines = result.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Returns the fields after the name, "encrypted compressedSize crc length", or "absent" unless
    // exactly one line has that name.
    const auto line = [&](const QString &name) {
        const QStringList found =
            lines.filter(QRegularExpression("^" + QRegularExpression::escape(name) + " "));
        return found.size() == 1 ? found.first().section(QLatin1Char(' '), 1) : QStringLiteral("absent");
    };
    // A "method level encrypted size crc" value from entries() gives "size crc" as fields 3 to 4.
    const auto sizeAndCrc = [](const QString &entry) { return entry.section(QLatin1Char(' '), 3, 4); };
    // Kept as they were: still encrypted with the old password, same bytes.
    EXPECT_EQ(line(QStringLiteral("same.txt")).section(QLatin1Char(' '), 0, 2),
              "1 " + sizeAndCrc(before[QStringLiteral("same.txt")]));
    // Its source is gone, but its entry stays, still encrypted.
    EXPECT_EQ(line(QStringLiteral("removed.txt")).section(QLatin1Char(' '), 0, 0), QStringLiteral("1"));
    // Written anew, without the password that is now empty.
    EXPECT_EQ(line(QStringLiteral("touched.txt")).section(QLatin1Char(' '), 0, 0), QStringLiteral("0"));
    // Field 3 is the length read back: 15, the length of "nouveau contenu".
    EXPECT_EQ(line(QStringLiteral("touched.txt")).section(QLatin1Char(' '), 3), QStringLiteral("15"));
    EXPECT_EQ(line(QStringLiteral("added.txt")).section(QLatin1Char(' '), 0, 0), QStringLiteral("0"));
    // Four entries: touched.txt once, since the old one was removed.
    EXPECT_EQ(lines.size(), 4);
    // 7z tests the whole archive with the old password, plain and encrypted entries mixed.
    EXPECT_EQ(runTool(QStringLiteral("7z"), {QStringLiteral("t"), QStringLiteral("-pancien"), archivePath})
                  .exitCode,
              0);
}

TEST_F(BackupArchiveTest, AnArchiveIsKeptForUpdateOnlyWithTheOptionOnABigEnoughDrive)
{
    const QString file = makeFile(QStringLiteral("a.txt"), text());
    const QString duplicate =
        QStringLiteral("failure ") + stored(QStringLiteral("a.txt")) + " 0 7 n'est pas enregistré";
    struct Case
    {
        bool updateOption;
        qint64 capacity;
        bool keeps;
    };
    // Without the option, or with 7999 or 0, the archive is rebuilt; with the option and 8000 it
    // is kept.
    for (const Case &c : {Case{false, 100000, false}, Case{true, 7999, false}, Case{true, 0, false},
                          Case{true, 8000, true}}) {
        // Each case starts from an archive of the file built without the option.
        backup({file}, {});
        // The same file twice: a fresh archive refuses the second with code 7.
        const QStringList events =
            backup({file, file}, {c.updateOption, std::nullopt, QString()}, c.capacity);
        EXPECT_EQ(updateMode, c.keeps) << c.capacity;
        // In update mode a.txt is unchanged, so it is neither added nor refused; a rebuilt archive
        // adds it, then refuses the duplicate.
        EXPECT_EQ(events.contains(duplicate), !c.keeps) << c.capacity;
        EXPECT_EQ(events.contains("add " + stored(QStringLiteral("a.txt"))), !c.keeps) << c.capacity;
    }

    // Rebuilt: only the files found now.
    QFile::remove(file);
    backup({makeFile(QStringLiteral("b.txt"), "b")}, {});
    EXPECT_EQ(entries().keys(), QStringList{QStringLiteral("b.txt")});
}

TEST_F(BackupArchiveTest, TheArchiveItselfIsLeftOutButNotAFileOfTheSameName)
{
    const QString kept = makeFile(QStringLiteral("a.txt"), text());
    backup({kept}, {});
    const QString link = source + QStringLiteral("/lien.zip");
    ASSERT_TRUE(QFile::link(archivePath, link));
    // A source file with the archive's name, but in the source folder, is an ordinary file.
    const QString sameName = makeFile(ZipArchiveName(source), text());

    // Both the archive's own path and a link to it are left out without any event.
    const QStringList events = backup({kept, archivePath, link, sameName}, {});

    EXPECT_EQ(events, (QStringList{"add " + stored(QStringLiteral("a.txt")),
                                   "add " + stored(ZipArchiveName(source))}));
    EXPECT_EQ(entries().keys(), (QStringList{ZipArchiveName(source), QStringLiteral("a.txt")}));
}

TEST_F(BackupArchiveTest, NothingMatchingStillWritesAnArchiveWithNoEntry)
{
    // No file is given, yet the archive is written and 7z accepts it as empty.
    backup({}, {});
    ASSERT_TRUE(QFile::exists(archivePath));
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(runTool(QStringLiteral("7z"), {QStringLiteral("t"), archivePath}).exitCode, 0);
}

TEST_F(BackupArchiveTest, AFailedWriteLeavesThePreviousArchiveAndNoWorkFile)
{
    const QString small = makeFile(QStringLiteral("a.txt"), "petit");
    // 400000 bytes, above the size limit set below, so writing the archive fails.
    const QString big = makeFile(QStringLiteral("b.bin"), noise(400000));
    backup({small}, {});
    const QByteArray previous = bytesOf(archivePath);

    // Updated or rebuilt, the archive is replaced only by a complete one.
    for (const bool update : {true, false}) {
        SCOPED_TRACE(update ? "update" : "rebuild");
        BackupArchive archive([](const QString &) { return 100000; });
        QStringList seenDuringWrite;
        archive.writer().events.archiveSaveProgress = [&](int) {
            seenDuringWrite << QDir(target)
                                   .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)
                                   .join(',');
        };
        archive.PrepareArchive(source, target, {update, std::nullopt, QString()});
        EXPECT_EQ(archive.UpdateMode, update);
        archive.AddFileToArchive(QFile::encodeName(big));
        {
            // The limit lasts only for the close: the block ends it before the checks read the
            // files.
            FileSizeLimit limit(100000);
            EXPECT_THROW(archive.CloseArchiveAtEndOfJob(), Core::Failure);
        }
        // The end-of-job mark stays set after the failure, and the writer is closed.
        EXPECT_TRUE(archive.endOfJobMark()); // for the failure handler
        EXPECT_FALSE(archive.writer().isOpen());
        EXPECT_EQ(bytesOf(archivePath), previous);
        EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{ZipArchiveName(source)});
        // While a new archive is being written it has no name in the
        // target, so a kill at that moment leaves nothing behind either; an
        // update appends in place, with its journal beside the archive.
        const QString whileWritten =
            update ? QLatin1Char('.') + ZipArchiveName(source) + QStringLiteral(".kvjournal,") : QString();
        ASSERT_FALSE(seenDuringWrite.isEmpty());
        for (const QString &seen : seenDuringWrite)
            EXPECT_EQ(seen, whileWritten + ZipArchiveName(source));
    }
}

TEST_F(BackupArchiveTest, AnErrorFromAHandlerDuringTheWriteStopsItAndReachesTheCaller)
{
    backup({makeFile(QStringLiteral("a.txt"), "petit")}, {});
    const QByteArray previous = bytesOf(archivePath);
    BackupArchive archive([](const QString &) { return 100000; });
    // The handler's failure stops the write and reaches the caller with its own message, not one
    // of the writer's.
    archive.writer().events.archiveSaveProgress = [](int) {
        throw Core::Failure(QStringLiteral("journal plein"));
    };
    archive.PrepareArchive(source, target, {true, std::nullopt, QString()});
    archive.AddFileToArchive(QFile::encodeName(makeFile(QStringLiteral("b.txt"), text())));
    try {
        archive.CloseArchiveAtEndOfJob();
        ADD_FAILURE() << "no failure";
    } catch (const Core::Failure &failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("journal plein"));
    }
    EXPECT_EQ(bytesOf(archivePath), previous);
    // Only the archive stays: neither a journal nor a work file is left behind.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(BackupArchiveTest, AnArchiveChangedDuringTheJobIsRefusedForUpdate)
{
    const QString file = makeFile(QStringLiteral("a.txt"), text());
    backup({file}, {});
    BackupArchive archive([](const QString &) { return 100000; });
    archive.PrepareArchive(source, target, {true, std::nullopt, QString()});
    ASSERT_TRUE(archive.UpdateMode);
    archive.AddFileToArchive(QFile::encodeName(makeFile(QStringLiteral("b.txt"), text())));
    // Someone else writes the archive meanwhile.
    QFile other(archivePath);
    ASSERT_TRUE(other.open(QIODevice::Append));
    other.write("autre");
    other.close();
    const QByteArray theirs = bytesOf(archivePath);
    try {
        archive.CloseArchiveAtEndOfJob();
        ADD_FAILURE() << "no failure";
    } catch (const Core::Failure &failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("Cannot update an existing spanned disk set"));
    }
    // The other writer's bytes stay as they are: the refused update writes nothing.
    EXPECT_EQ(bytesOf(archivePath), theirs);
}

TEST_F(BackupArchiveTest, AnExistingFileThatIsNotAnArchiveCannotBeOpenedForUpdate)
{
    QFile junk(archivePath);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("ceci n'est pas une archive");
    junk.close();
    BackupArchive archive([](const QString &) { return 100000; });
    // Update mode refuses a file that is not an archive and leaves its bytes untouched instead of
    // rebuilding over them.
    EXPECT_THROW(archive.PrepareArchive(source, target, {true, std::nullopt, QString()}), Core::Failure);
    EXPECT_EQ(bytesOf(archivePath), QByteArray("ceci n'est pas une archive"));
}

TEST(ApplyCompressionOption, TheLastCheckedLevelWinsAndNoneKeepsTheLevelInUse)
{
    BackupArchive archive([](const QString &) { return 0; });
    // checkedLevel takes three flags and gives the level of the last one set, in the order Normal,
    // Fast, SuperFast; with none set, ApplyCompressionOption keeps the level in use.
    archive.ApplyCompressionOption(checkedLevel(true, true, true));
    EXPECT_EQ(archive.writer().deflationOption(), DeflationOption::SuperFast);
    archive.ApplyCompressionOption(checkedLevel(false, false, false));
    EXPECT_EQ(archive.writer().deflationOption(), DeflationOption::SuperFast);
    archive.ApplyCompressionOption(checkedLevel(true, true, false));
    EXPECT_EQ(archive.writer().deflationOption(), DeflationOption::Fast);
    archive.ApplyCompressionOption(checkedLevel(true, false, false));
    EXPECT_EQ(archive.writer().deflationOption(), DeflationOption::Normal);
    EXPECT_EQ(checkedLevel(false, true, false), DeflationOption::Fast);
    EXPECT_EQ(checkedLevel(true, false, true), DeflationOption::SuperFast);
}

TEST_F(BackupArchiveTest, LargeFilesWaitInWorkFilesOfTheTemporaryFolder)
{
    QTemporaryDir work;
    const bool hadTmpDir = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray oldTmpDir = qgetenv("TMPDIR");
    // The work files go to TMPDIR, so pointing it at a fresh folder lets the test watch and count
    // them; the old value is put back or unset below.
    qputenv("TMPDIR", work.path().toUtf8());
    // 1536 * 1024 random bytes, large enough to wait in a work file while the archive is written.
    const QStringList files = {makeFile(QStringLiteral("bruit.bin"), noise(1536 * 1024)),
                               makeFile(QStringLiteral("texte.txt"), text().repeated(400))};
    BackupArchive archive([](const QString &) { return 0; });
    QStringList workFiles;
    archive.writer().events.archiveSaveProgress = [&](int percent) {
        // Work files are looked for only before the save ends, while they still exist.
        if (percent < 100)
            workFiles << openFilesIn(work.path());
    };
    archive.PrepareArchive(source, target, {});
    for (const QString &file : files)
        archive.AddFileToArchive(QFile::encodeName(file));
    archive.CloseArchiveAtEndOfJob();
    if (hadTmpDir)
        qputenv("TMPDIR", oldTmpDir);
    else
        qunsetenv("TMPDIR");

    EXPECT_FALSE(workFiles.isEmpty());
    // After the close no file there is open and the folder is empty: every work file was removed.
    EXPECT_TRUE(openFilesIn(work.path()).isEmpty());
    EXPECT_TRUE(QDir(work.path()).isEmpty());
    const QMap<QString, QString> found = entries();
    // Random data is stored (method 0) and text deflated (method 8).
    EXPECT_TRUE(found[QStringLiteral("bruit.bin")].startsWith(QStringLiteral("0 ")));
    EXPECT_TRUE(found[QStringLiteral("texte.txt")].startsWith(QStringLiteral("8 ")));
}

TEST_F(BackupArchiveTest, ItemEventsComeInOrderThoughFilesAreCompressedTogether)
{
    // A large file first, then small ones, a vanished one among them: the
    // small ones are ready early but reported after the large one.
    QStringList files = {makeFile(QStringLiteral("grand.txt"), text().repeated(300))};
    // Twelve small files named petit00 to petit11; files.at(5) is petit04.txt.
    for (int i = 0; i < 12; ++i)
        files << makeFile(QStringLiteral("petit%1.txt").arg(i, 2, 10, QLatin1Char('0')), text());
    BackupArchive archive([](const QString &) { return 0; });
    QStringList events;
    ArchiveEvents &on = archive.writer().events;
    on.archiveItemProgress = [&](const QString &name, int percent) {
        const QString item = name.section(QLatin1Char('/'), -1);
        if (percent == 0 || percent == 100)
            events << item + QLatin1Char(' ') + QString::number(percent);
    };
    on.processItemFailure = [&](const QString &name, ProcessType, ErrorClass, int) {
        events << name.section(QLatin1Char('/'), -1) + QStringLiteral(" failed");
    };
    archive.PrepareArchive(source, target, {});
    for (const QString &file : files)
        archive.AddFileToArchive(QFile::encodeName(file));
    // Removed after its add, so it fails when the archive is written at close.
    QFile::remove(files.at(5));
    archive.CloseArchiveAtEndOfJob();

    QStringList expected;
    for (const QString &file : files) {
        const QString item = file.section(QLatin1Char('/'), -1);
        // Each file in the order given: its 0, then its 100 or its failure.
        expected << item + QStringLiteral(" 0")
                 << (file == files.at(5) ? item + QStringLiteral(" failed") : item + QStringLiteral(" 100"));
    }
    EXPECT_EQ(events, expected);
    // Thirteen files less the one removed.
    EXPECT_EQ(entries().size(), 12);

    // A handler that fails mid-way stops the workers; nothing is written.
    const QByteArray previous = bytesOf(archivePath);
    BackupArchive failing([](const QString &) { return 100000; });
    failing.writer().events.archiveItemProgress = [&](const QString &name, int) {
        // Throws on petit03.txt during the update, while other files may still be compressing.
        if (name.endsWith(QStringLiteral("petit03.txt")))
            throw Core::Failure(QStringLiteral("arrêt"));
    };
    failing.PrepareArchive(source, target, {true, std::nullopt, QString()});
    // grand.txt and petit03.txt get a 5-second age, so their dates differ from their entries and
    // the update writes them again, reaching the handler.
    makeFile(QStringLiteral("grand.txt"), text().repeated(301), 5);
    makeFile(QStringLiteral("petit03.txt"), text(), 5);
    for (const QString &file : files)
        failing.AddFileToArchive(QFile::encodeName(file));
    EXPECT_THROW(failing.CloseArchiveAtEndOfJob(), Core::Failure);
    // The failed update leaves the archive byte for byte.
    EXPECT_EQ(bytesOf(archivePath), previous);
}

TEST_F(BackupArchiveTest, EntriesKeepTheFilesModesAndTimesToTheSecond)
{
    // An odd second, which the two-second DOS date cannot hold.
    const qint64 modified = 1700000001;
    // Private, ordinary and executable modes, to check each is kept exactly.
    const QList<std::pair<QString, mode_t>> files = {{QStringLiteral("cle_privee"), 0600},
                                                     {QStringLiteral("lettre.txt"), 0644},
                                                     {QStringLiteral("lancer.sh"), 0755}};
    QStringList paths;
    for (const auto &[name, mode] : files) {
        const QString path = makeFile(name, text());
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::fromSecsSinceEpoch(modified), QFileDevice::FileModificationTime));
        paths << path;
    }
    // The made-by system, the mode, and the extended timestamp of both headers, read from the raw bytes.
    const QString listModes = QStringLiteral(R"(
import struct, sys, zipfile
def mtime(extra):
    while len(extra) >= 4:
        tag, size = struct.unpack('<HH', extra[:4])
        if tag == 0x5455 and extra[4] & 1:
            return struct.unpack('<i', extra[5:9])[0]
        extra = extra[4 + size:]
z = zipfile.ZipFile(sys.argv[1])
for i in z.infolist():
    z.fp.seek(i.header_offset + 26)
    name_length, extra_length = struct.unpack('<HH', z.fp.read(4))
    z.fp.seek(name_length, 1)
    local = mtime(z.fp.read(extra_length))
    print(i.filename.rsplit('/', 1)[1], i.create_system, oct(i.external_attr >> 16), mtime(i.extra), local)
)");
    // Three cases: no encryption, PKWARE encryption with a password, and AES-256.
    for (const ArchiveOptions &options :
         {ArchiveOptions{false, DeflationOption::Normal, QString()},
          ArchiveOptions{false, DeflationOption::Fast, QStringLiteral("s3cret")},
          ArchiveOptions{false, DeflationOption::Normal, QStringLiteral("s3cret"), Encryption::Aes256}}) {
        SCOPED_TRACE(options.password.isEmpty() ? "plain" : int(options.encryption) ? "aes" : "pkware");
        backup(paths, options);
        const ToolResult listed = runPythonTool(listModes, archivePath);
        ASSERT_EQ(listed.exitCode, 0) << qPrintable(listed.output);
        // Create system 3 is Unix, the mode keeps the regular-file bits above the permissions, and
        // the extended timestamp in both headers keeps the odd second.
        EXPECT_EQ(listed.output, QStringLiteral("cle_privee 3 0o100600 1700000001 1700000001\n"
                                                "lettre.txt 3 0o100644 1700000001 1700000001\n"
                                                "lancer.sh 3 0o100755 1700000001 1700000001\n"));
        // The AES archive is checked only through Python.
        if (options.encryption == Encryption::Aes256)
            continue; // Info-ZIP unzip does not read AES
        // Info-ZIP puts the modes and the times back.
        QTemporaryDir out;
        QStringList arguments{QStringLiteral("-qo")};
        if (!options.password.isEmpty())
            arguments << QStringLiteral("-P") << options.password;
        const ToolResult unzip =
            runTool(QStringLiteral("unzip"), arguments << archivePath << QStringLiteral("-d") << out.path());
        ASSERT_EQ(unzip.exitCode, 0) << qPrintable(unzip.output);
        for (int i = 0; i < files.size(); ++i) {
            struct stat restored = {};
            // Stored names are the source path without its leading slash, so unzip -d puts each
            // file under out at its full source path.
            ASSERT_EQ(::stat(QFile::encodeName(out.path() + paths[i]).constData(), &restored), 0);
            // Only the permission bits, 07777, are compared; the file-type bits are left out.
            EXPECT_EQ(restored.st_mode & 07777, files[i].second) << qPrintable(files[i].first);
            EXPECT_EQ(restored.st_mtime, modified) << qPrintable(files[i].first);
        }
    }
}
