// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ScruteDossier.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "backup/DosDateTime.h"
#include "core/Failure.h"
#include "support/QtPrinters.h"
#include "support/RawNames.h"

using Backup::TScruteDossier;

namespace {

// Creates the parent folders first, since QFile does not create them. An ASSERT_TRUE in a void
// helper returns only from this helper, so a failed open is recorded but the calling test goes on.
void makeFile(const QString &path, const QByteArray &data = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// A small tree: root files, a folder named like a matching file, a hidden file,
// a fifo, two levels of subfolders and a link to a folder.
class ScruteDossierTest : public ::testing::Test
{
protected:
    // Three folders sit directly under the root: old.doc, sub and the link lien. One more,
    // sub/deep, sits below them. That is why the tests count 3 folder events when the walk does
    // not go down and 4 when it does.
    void SetUp() override
    {
        root = dir.path() + QStringLiteral("/racine");
        makeFile(root + QStringLiteral("/a.doc"));
        makeFile(root + QStringLiteral("/b.XLS"));
        makeFile(root + QStringLiteral("/.cache.doc"));
        QDir().mkpath(root + QStringLiteral("/old.doc"));
        makeFile(root + QStringLiteral("/sub/x.doc"));
        makeFile(root + QStringLiteral("/sub/deep/y.doc"));
        // A fifo is not a regular file, yet its name matches *.doc, so it shows whether entries
        // are chosen by name rather than by kind.
        ASSERT_EQ(::mkfifo(QFile::encodeName(root + QStringLiteral("/tube.doc")).constData(), 0600), 0);
        // If the scanner followed this link, x.doc and y.doc would be reported a second time under
        // racine/lien.
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/sub"), root + QStringLiteral("/lien")));
    }

    // Runs a scan and returns its events: "X" start, "F name" file, "D name"
    // folder, "Fin" end; paths relative to the temporary folder.
    QStringList trace(TScruteDossier &scanner)
    {
        // Every handler captures this list by reference, and Execute runs before the return, so
        // each call during the scan lands here in call order.
        QStringList events;
        // Strips the temporary folder and its slash, so "<tmp>/racine/a.doc" becomes
        // "racine/a.doc".
        const auto relative = [this](const QString &path) { return path.mid(dir.path().size() + 1); };
        scanner.OnExecute = [&](TScruteDossier &) { events << QStringLiteral("X"); };
        scanner.OnFichier = [&](TScruteDossier &, const QByteArray &path) {
            // The scanner hands over raw bytes, and decodeName turns them into text with the local
            // file name encoding before they are compared.
            const QString name = QFile::decodeName(path);
            events << "F " + relative(name);
        };
        scanner.OnDossier = [&](TScruteDossier &, const QByteArray &path) {
            const QString name = QFile::decodeName(path);
            events << "D " + relative(name);
        };
        scanner.OnFinExecute = [&](TScruteDossier &) { events << QStringLiteral("Fin"); };
        scanner.Execute();
        return events;
    }

    // Any negative depth sets no limit: the case with -5 below still reaches sub/deep.
    QStringList scan(const QString &filter, bool subfolders = true, int depth = -1)
    {
        TScruteDossier scanner;
        scanner.Dossier = root;
        scanner.Filtre = filter;
        scanner.SousDossier = subfolders;
        scanner.MaxPenetration = depth;
        return trace(scanner);
    }

    QTemporaryDir dir;
    QString root;
};

// Entries of a folder come in the file system's order; the tests compare
// sets within a folder and order between groups.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// The expected layout is "X", the three .doc files of the root, b.XLS, the folder reports, then
// "Fin".
TEST_F(ScruteDossierTest, ReportsFilesPerPatternThenEachSubfolderDepthFirst)
{
    // Patterns are applied one after the other: every match of *.doc in a folder comes before any
    // match of *.xls.
    const QStringList events = scan(QStringLiteral("*.doc;*.xls"));
    // Guards the first() and last() calls below against a list with fewer than two events.
    ASSERT_GE(events.size(), 2);
    EXPECT_EQ(events.first(), QStringLiteral("X"));
    EXPECT_EQ(events.last(), QStringLiteral("Fin"));
    // Root: the .doc files (hidden file and fifo included), then the .xls one.
    EXPECT_EQ(sorted(events.mid(1, 3)),
              (QStringList{"F racine/.cache.doc", "F racine/a.doc", "F racine/tube.doc"}));
    // b.XLS matches *.xls because case is ignored.
    EXPECT_EQ(events.at(4), QStringLiteral("F racine/b.XLS"));
    // Then the subfolders of the root, each followed by its own report; the
    // folder old.doc is a folder, never a file; the link is not entered.
    const QStringList rest = events.mid(5, events.size() - 6);
    // Each subfolder report is followed at once by its own files and subfolders, depth first,
    // before the next sibling.
    const qsizetype sub = rest.indexOf(QStringLiteral("D racine/sub"));
    ASSERT_GE(sub, 0);
    EXPECT_EQ(rest.mid(sub, 4), (QStringList{"D racine/sub", "F racine/sub/x.doc", "D racine/sub/deep",
                                             "F racine/sub/deep/y.doc"}));
    QStringList others = rest;
    // After sub's block of four events, only the other two root folders are left, in any order.
    others.remove(sub, 4);
    // lien is reported as a folder but has no entries after it, because the link is not entered.
    EXPECT_EQ(sorted(others), (QStringList{"D racine/lien", "D racine/old.doc"}));
}

TEST_F(ScruteDossierTest, FiltersAndLimits)
{
    struct Case
    {
        const char *filter;
        bool subfolders;
        int depth;
        // Given already sorted, because it is compared with sorted(files).
        QStringList files; // sorted
        int folders;
    };
    const QList<Case> cases = {
        // A file matching two patterns is reported twice; case is ignored.
        {"*.DOC;*.d*",
         false,
         -1,
         {"F racine/.cache.doc", "F racine/.cache.doc", "F racine/a.doc", "F racine/a.doc",
          "F racine/tube.doc", "F racine/tube.doc"},
         3},
        {"?.doc", true, -1, {"F racine/a.doc", "F racine/sub/deep/y.doc", "F racine/sub/x.doc"}, 4},
        // Empty patterns find nothing; subfolders are still reported.
        {"", true, -1, {}, 4},
        {";", true, -1, {}, 4},
        {"a.doc;", true, -1, {"F racine/a.doc"}, 4},
        // Depth 0: the root's files; its subfolders reported, not their content.
        {"*.*", true, 0, {"F racine/.cache.doc", "F racine/a.doc", "F racine/b.XLS", "F racine/tube.doc"}, 3},
        {"*.doc",
         true,
         1,
         {"F racine/.cache.doc", "F racine/a.doc", "F racine/sub/x.doc", "F racine/tube.doc"},
         4},
        {"y*", true, -5, {"F racine/sub/deep/y.doc"}, 4},
        // Blanks are part of a pattern.
        {" a.doc", true, -1, {}, 4},
    };
    // The same fixture tree serves every case, because scan() builds a fresh scanner each time.
    for (const Case &c : cases) {
        const QStringList events = scan(QString::fromUtf8(c.filter), c.subfolders, c.depth);
        // Keeps only the file events, so folder events and the start and end markers do not count.
        QStringList files = events.filter(QRegularExpression(QStringLiteral("^F ")));
        // Streaming the filter into the failure message names the case that failed.
        EXPECT_EQ(sorted(files), c.files) << c.filter;
        EXPECT_EQ(events.filter(QRegularExpression(QStringLiteral("^D "))).size(), c.folders) << c.filter;
    }
}

TEST_F(ScruteDossierTest, RootWithOrWithoutTrailingSeparatorGivesTheSamePaths)
{
    TScruteDossier scanner;
    scanner.Filtre = QStringLiteral("a.doc");
    scanner.SousDossier = false;
    QStringList names;
    scanner.OnFichier = [&](TScruteDossier &, const QByteArray &path) {
        const QString name = QFile::decodeName(path);
        names << name;
    };
    // The same scanner is run twice, so names collects the results of both runs in order.
    scanner.Dossier = root + QStringLiteral("/");
    scanner.Execute();
    scanner.Dossier = root;
    scanner.Execute();
    EXPECT_EQ(names, (QStringList{root + QStringLiteral("/a.doc"), root + QStringLiteral("/a.doc")}));

    // The file system's root: "/" gives "/name", never "//name".
    QStringList folders;
    scanner.Dossier = QStringLiteral("/");
    // An empty filter matches no file, so only folder events arrive.
    scanner.Filtre = QString();
    scanner.OnDossier = [&](TScruteDossier &s, const QByteArray &path) {
        const QString name = QFile::decodeName(path);
        folders << name;
        // Stopping in the first folder handler keeps the scan from walking the whole file system
        // and leaves exactly one folder reported.
        s.Arret = true;
    };
    scanner.Execute();
    ASSERT_EQ(folders.size(), 1);
    EXPECT_TRUE(folders.first().startsWith(QLatin1Char('/')) &&
                !folders.first().startsWith(QStringLiteral("//")));
}

TEST_F(ScruteDossierTest, StateOfTheFileLastReported)
{
    // The file has a known size of 1234 bytes for the Taille check below.
    makeFile(root + QStringLiteral("/taille.bin"), QByteArray(1234, 'z'));
    const QDateTime when(QDate(2024, 3, 15), QTime(9, 5, 7));
    QFile file(root + QStringLiteral("/taille.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The modification time is set in local time, as dosDateTime packs it.
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();

    TScruteDossier scanner;
    scanner.Dossier = root;
    scanner.Filtre = QStringLiteral("taille.bin");
    // Set to a value the walk never uses, to show when the scanner resets it.
    scanner.Profondeur = 7;
    int eventsRun = 0;
    scanner.LetEventsRun = [&] { ++eventsRun; };
    scanner.OnExecute = [&](TScruteDossier &s) {
        EXPECT_EQ(s.Profondeur, 7); // kept until the walk starts
        // The walk reads its settings only after OnExecute, so this handler can still change them.
        s.SousDossier = false;      // settings changed here are the ones used
    };
    scanner.OnFichier = [&](TScruteDossier &s, const QByteArray &path) {
        const QString name = QFile::decodeName(path);
        EXPECT_EQ(s.FichierCourant, path);
        EXPECT_EQ(s.Taille, 1234);
        // The date sits in the high 16 bits and the time in the low 16 bits. Seconds are kept in
        // two-second steps, so 7 seconds are stored as 3.
        EXPECT_EQ(s.DateFichier, (quint32((2024 - 1980) << 9 | 3 << 5 | 15) << 16) | (9 << 11 | 5 << 5 | 3));
        // Depth counts from 0 at the root, whatever value was set before Execute.
        EXPECT_EQ(s.Profondeur, 0);
    };
    scanner.Execute();
    // After Execute, FichierCourant still holds the last file that was reported.
    EXPECT_EQ(QFile::decodeName(scanner.FichierCourant), root + QStringLiteral("/taille.bin"));
    // Dropping the last path component gives the root, so DossierCourant ends on a folder one
    // level below it.
    EXPECT_EQ(QFile::decodeName(scanner.DossierCourant).section(QLatin1Char('/'), 0, -2), root);
    // At least one call before the file and one after each of the three root subfolders makes 4.
    EXPECT_GE(eventsRun, 1 + 3); // before the file, and after each subfolder of the root
}

TEST_F(ScruteDossierTest, EventsRunBeforeEveryEntryThoughNoneMatches)
{
    // With 200 entries and no match, the count below can only come from the entries themselves.
    for (int i = 0; i < 200; ++i)
        makeFile(root + QStringLiteral("/plein/f%1.txt").arg(i));
    TScruteDossier scanner;
    scanner.Dossier = root + QStringLiteral("/plein");
    scanner.Filtre = QStringLiteral("*.rien");
    int eventsRun = 0;
    scanner.LetEventsRun = [&] { ++eventsRun; };
    scanner.Execute();
    // LetEventsRun is called for each entry read, not only for matches, so a long folder with no
    // match still lets other events run.
    EXPECT_GE(eventsRun, 200);
}

TEST_F(ScruteDossierTest, DotsInTheRootAreResolvedBeforePathsAreMade)
{
    TScruteDossier scanner;
    scanner.Filtre = QStringLiteral("x.doc");
    scanner.SousDossier = false;
    QStringList names;
    scanner.OnFichier = [&](TScruteDossier &, const QByteArray &path) {
        const QString name = QFile::decodeName(path);
        names << name;
    };
    // This collapses to root/sub. root has no folder named deep, so the first "deep/.." can only
    // be removed as text before any folder is opened.
    scanner.Dossier = root + QStringLiteral("/./deep/../sub/deep/..");
    scanner.Execute();
    // The reported path holds no "." or ".." parts.
    EXPECT_EQ(names, QStringList{root + QStringLiteral("/sub/x.doc")});
}

TEST_F(ScruteDossierTest, StopFromAHandlerEndsTheScanWithOneFinalEvent)
{
    TScruteDossier scanner;
    scanner.Dossier = root;
    scanner.Filtre = QStringLiteral("*.doc;*.xls");
    int files = 0;
    int folders = 0;
    int ends = 0;
    scanner.OnFichier = [&](TScruteDossier &s, const QByteArray &) {
        ++files;
        // Setting Arret in the first file handler ends the walk before any subfolder is reported.
        s.Arret = true;
    };
    scanner.OnDossier = [&](TScruteDossier &, const QByteArray &) { ++folders; };
    scanner.OnFinExecute = [&](TScruteDossier &) { ++ends; };
    scanner.Execute();
    EXPECT_EQ(files, 1);
    EXPECT_EQ(folders, 0);
    // OnFinExecute still runs exactly once after a stop.
    EXPECT_EQ(ends, 1);
    // Arret is left set after Execute returns.
    EXPECT_TRUE(scanner.Arret);

    // The next scan clears the stop request.
    scanner.OnFichier = [&](TScruteDossier &, const QByteArray &) { ++files; };
    // Execute clears Arret when it starts.
    scanner.Execute();
    EXPECT_FALSE(scanner.Arret);
    // A full run reports 6 files: the four in the root (.cache.doc, a.doc, tube.doc, b.XLS), plus
    // x.doc and y.doc. Nothing comes through the link.
    EXPECT_EQ(files, 1 + 6);
}

TEST_F(ScruteDossierTest, AMissingRootGivesOnlyTheStartAndTheEnd)
{
    TScruteDossier scanner;
    scanner.Dossier = dir.path() + QStringLiteral("/absent");
    // A root that cannot be found gives neither files nor folders, and Execute does not throw.
    EXPECT_EQ(trace(scanner), (QStringList{"X", "Fin"}));
}

TEST_F(ScruteDossierTest, AnErrorFromAHandlerLeavesWithoutTheEndEvent)
{
    TScruteDossier scanner;
    scanner.Dossier = root;
    int ends = 0;
    scanner.OnFichier = [](TScruteDossier &, const QByteArray &) {
        throw Core::Failure(QStringLiteral("disque"));
    };
    scanner.OnFinExecute = [&](TScruteDossier &) { ++ends; };
    // The exception leaves Execute unchanged.
    EXPECT_THROW(scanner.Execute(), Core::Failure);
    // The exception skips OnFinExecute, so a caller cannot rely on the end event after a failure.
    EXPECT_EQ(ends, 0);
}

TEST_F(ScruteDossierTest, NamesComeAsTheirBytesAndAPathTooLongIsReportedUnreadable)
{
    // Declared first, so by C++ rules it is destroyed last, after the overlong tree inside it.
    const RawNames::RemovedAtEnd removal(root + QStringLiteral("/sub"));
    // The name is given as raw bytes that are not valid UTF-8 text.
    ASSERT_TRUE(RawNames::makeFiles(root + QStringLiteral("/sub"), {"caf\xe9.doc"}));
    const RawNames::OverlongTree deep(root + QStringLiteral("/sub/deep"));
    // The test depends on a folder whose full path is too long to open. The ASSERT stops the test
    // when none could be made.
    ASSERT_FALSE(deep.refusedFolder().isEmpty());
    TScruteDossier scanner;
    scanner.Dossier = root;
    scanner.Filtre = QStringLiteral("caf*");
    QList<QByteArray> files;
    QList<std::pair<QByteArray, int>> unreadable;
    scanner.OnFichier = [&](TScruteDossier &, const QByteArray &path) { files << path; };
    scanner.OnIllisible = [&](TScruteDossier &, const QByteArray &path, int error) {
        unreadable.append({path, error});
    };
    scanner.Execute();
    // The path arrives as the exact bytes on disk, not re-encoded.
    EXPECT_EQ(files, QList<QByteArray>{QFile::encodeName(root) + "/sub/caf\xe9.doc"});
    // The folder that cannot be opened is reported once with its errno, and Execute still returns
    // normally.
    EXPECT_EQ(unreadable,
              (QList<std::pair<QByteArray, int>>{{QFile::encodeName(deep.refusedFolder()), ENAMETOOLONG}}));
}
