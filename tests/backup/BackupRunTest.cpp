// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/BackupRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ArchiveCheck.h"
#include "support/QtPrinters.h"
#include "support/RecordingShares.h"

namespace {

// What a presenter is told, in order.
class RecordedEvents final : public Backup::RunEvents
{
public:
    // Prefixes the source with "début " so a test can compare the whole list of announcements to
    // exactly one scan start for its request.
    void scanStarted(const Schedule::BackupRequest &request) override
    {
        told << QStringLiteral("début ") + request.source;
    }
    void entryAdded(const QString &name) override { items << name; }
    // Every step is kept in arrival order, so a test can check both the final step and that bytes
    // done never go backwards.
    void progress(const Backup::RunProgress &progress) override { steps << progress; }
    void fileMissing(const QString &name, const QString &message) override
    {
        told << QStringLiteral("manque ") + name + QStringLiteral(" : ") + message;
    }
    // Only the latest counters are kept; each call overwrites the previous ones, so after a run
    // this holds the counters the job ended with.
    void countersChanged(const Journal::JobCounters &counters) override { last = counters; }

    QStringList told;
    QStringList items;
    QList<Backup::RunProgress> steps;
    Journal::JobCounters last;
};

// Keeps history rows and drops copied-file rows, so tests can count the one history row each job
// writes.
class NoRows final : public Journal::RecordSink
{
public:
    void addHistoryRow(const Journal::HistoryRow &row) override { history << row; }
    void addCopiedFileRow(const Journal::CopiedFileRow &) override {}
    QList<Journal::HistoryRow> history;
};

class BackupRunTest : public ::testing::Test
{
protected:
    RecordingShares shares; // no share mounted
    // Builds a source tree of three files in two folders totalling 1000 + 20000 + 300 = 21300
    // bytes, the figure the first test expects in its last progress step.
    BackupRunTest()
    {
        source = dir.path() + QStringLiteral("/documents");
        target = dir.path() + QStringLiteral("/cle");
        QDir().mkpath(source + QStringLiteral("/sous"));
        QDir().mkpath(target);
        write(QStringLiteral("a.txt"), QByteArray(1000, 'a'));
        write(QStringLiteral("b.txt"), QByteArray(20000, 'b'));
        write(QStringLiteral("sous/c.txt"), QByteArray(300, 'c'));
    }
    // ASSERT_TRUE here only returns from this helper, so a file that fails to open leaves the test
    // running with that file absent.
    void write(const QString &name, const QByteArray &content) const
    {
        QFile file(source + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Logging is forced off whatever settings the caller passed, and the run always gets default
    // archive options.
    Backup::JobEnd run(const Schedule::BackupRequest &request, Backup::RunSettings settings = {})
    {
        settings.logging = [] { return false; };
        Backup::BackupRun backup(rows, events, shares, std::move(settings));
        return backup.run(request, {});
    }

    QTemporaryDir dir;
    QString source;
    QString target;
    RecordedEvents events;
    NoRows rows;
};

TEST_F(BackupRunTest, TellsItsProgressInFilesAndBytesAndEndsWithTheArchiveWritten)
{
    const Schedule::BackupRequest request{source, target, QStringLiteral("*.*"), true, {}};
    const Backup::JobEnd end = run(request);

    EXPECT_EQ(end.outcome, Backup::JobOutcome::Done) << end.message.toStdString();
    EXPECT_EQ(end.filesMissing, 0);
    EXPECT_EQ(readBackFailures(request.archivePath(shares)), QString());
    EXPECT_EQ(events.told, QStringList{QStringLiteral("début ") + source});
    ASSERT_FALSE(events.steps.isEmpty());
    const Backup::RunProgress last = events.steps.last();
    // Three of three files and 21300 of 21300 bytes, with the final flag set.
    EXPECT_EQ(last, (Backup::RunProgress{3, 21300, 3, 21300, true}));
    // Compares each step with the one before it, so any drop in bytes done between two consecutive
    // steps fails the test.
    for (qsizetype i = 1; i < events.steps.size(); ++i)
        EXPECT_LE(events.steps.at(i - 1).bytesDone, events.steps.at(i).bytesDone) << "never backwards";
    // Against the next test, the second counter matches the number of subfolders: 1 here (sous), 2
    // there (sous and .config).
    EXPECT_EQ(events.last, (Journal::JobCounters{3, 1, 3}));
    EXPECT_EQ(events.items.size(), 3);
    ASSERT_EQ(rows.history.size(), 1);
    EXPECT_EQ(rows.history.at(0).image, Journal::HistoryImage::BackupDone);
}

// Files whose names begin with "." go into the archive unless the options leave them out; then they
// still count as treated, and the end of the job says how many. Folders so named are walked either way.
TEST_F(BackupRunTest, HiddenFilesGoInUnlessLeftOutAndThenTheEndSaysHowMany)
{
    // Adds two hidden files, .env and sous/.gitignore, and a plain file inside the hidden folder
    // .config; that file stays when hidden files are left out, because folders so named are still
    // walked.
    QDir().mkpath(source + QStringLiteral("/.config"));
    write(QStringLiteral(".env"), "SECRET=1\n");
    write(QStringLiteral("sous/.gitignore"), "*.o\n");
    write(QStringLiteral(".config/reglages.ini"), "a=1\n");
    const Schedule::BackupRequest request{source, target, QStringLiteral("*.*"), true, {}};
    // Entry names hold the source path without its leading slash, so this prefix plus one
    // separator is cut from each name to leave paths relative to the source.
    const QByteArray stored = QFile::encodeName(source.mid(1));
    for (const bool include : {true, false}) {
        SCOPED_TRACE(include ? "included" : "left out");
        // The same fixture serves both passes: history is cleared, while events.last is simply
        // overwritten by the second run.
        rows.history.clear();
        Backup::ArchiveOptions options;
        options.includeHidden = include;
        Backup::BackupRun backup(rows, events, shares, {{}, [] { return false; }, {}, {}});
        const Backup::JobEnd end = backup.run(request, options);
        ASSERT_EQ(end.outcome, Backup::JobOutcome::Done) << end.message.toStdString();

        // Two files are left out: .env and sous/.gitignore.
        const int leftOut = include ? 0 : 2;
        EXPECT_EQ(end.hiddenSkipped, leftOut);
        // Six files count either way (three from the fixture, three added here); the third counter
        // drops by the files left out and the fourth holds them, e.g. {6, 2, 4, 2} when they are
        // left out.
        EXPECT_EQ(events.last, (Journal::JobCounters{6, 2, 6 - leftOut, leftOut}));
        QList<QByteArray> files;
        // Names ending in '/' are folder entries and are skipped; the expected lists give the file
        // entries in the order the archive is expected to hold them.
        for (const auto &[name, utf8] : storedNames(request.archivePath(shares))) {
            if (!name.endsWith('/'))
                files << name.mid(stored.size() + 1);
        }
        QList<QByteArray> expected = {".config/reglages.ini", "a.txt", "b.txt", "sous/c.txt"};
        if (include)
            expected = {".config/reglages.ini", ".env", "a.txt", "b.txt", "sous/.gitignore", "sous/c.txt"};
        EXPECT_EQ(files, expected);
        ASSERT_EQ(rows.history.size(), 1);
        // Columns after the first: source, named archive path, pattern and "oui"; leaving files
        // out adds one column giving their count.
        QStringList columns = {request.source, request.namedArchivePath(), QStringLiteral("*.*"),
                               QStringLiteral("oui")};
        if (!include)
            columns << QStringLiteral("Fichiers cachés laissés de côté : 2");
        EXPECT_EQ(rows.history.at(0).columns.mid(1), columns);
    }
}

TEST_F(BackupRunTest, RefusesOrFailsBeforeTouchingAnythingWhenATargetCannotReceiveTheArchive)
{
    const QString missing = dir.path() + QStringLiteral("/absent");
    // Set as the request's fifth field, this entry makes the run fail with "Cible non présente" on
    // the target even though the target folder exists.
    const QString entry = target + QStringLiteral(" - CLE - 7");
    const struct
    {
        const char *name;
        Schedule::BackupRequest request;
        Backup::JobOutcome outcome;
        QString message;
    } cases[] = {
        {"same folder",
         {source, source, "*.*", true, {}},
         Backup::JobOutcome::Refused,
         QStringLiteral("impossible de copier sur un même répertoire")},
        {"system drive",
         {source, "/", "*.*", true, {}},
         Backup::JobOutcome::Refused,
         QStringLiteral("Vous devez sélectionner un répertoire ou un disque autre que /")},
        {"target missing",
         {source, missing, "*.*", true, {}},
         Backup::JobOutcome::Failed,
         QStringLiteral("Cible non présente ") + missing},
        {"source missing",
         {missing, target, "*.*", true, {}},
         Backup::JobOutcome::Failed,
         QStringLiteral("Source non présente ") + missing},
        {"device pulled, its folder left behind",
         {source, target, "*.*", true, entry},
         Backup::JobOutcome::Failed,
         QStringLiteral("Cible non présente ") + target},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Backup::JobEnd end = run(c.request, {{}, {}, [](const QString &) { return false; }, {}});
        EXPECT_EQ(end.outcome, c.outcome);
        EXPECT_EQ(end.message, c.message);
        EXPECT_FALSE(end.failure.has_value());
        // Hidden entries are included in the check, so any leftover dot-file in the target also
        // counts as touching it.
        EXPECT_TRUE(QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
}

TEST_F(BackupRunTest, AnotherWriterOfTheArchiveMakesItFailWithNothingWritten)
{
    const Schedule::BackupRequest request{source, target, QStringLiteral("*.*"), true, {}};
    // The lock is taken here with no wait and held until the end of the test, so it is still held
    // during the whole run.
    Backup::ArchiveLock other(request.archivePath(shares));
    ASSERT_EQ(other.acquire(std::chrono::milliseconds(0)), Backup::ArchiveLock::Result::Acquired);
    const Backup::JobEnd end = run(request, {{}, {}, {}, {}, std::chrono::milliseconds(200)});
    EXPECT_EQ(end.outcome, Backup::JobOutcome::Failed);
    ASSERT_TRUE(end.failure.has_value());
    EXPECT_TRUE(end.message.contains(QStringLiteral("en cours d'écriture"))) << end.message.toStdString();
    // A run that cannot take the lock leaves no archive file behind, not even a partial one.
    EXPECT_FALSE(QFile::exists(request.archivePath(shares)));
    // Even the failed job writes exactly one history row, with the error image.
    ASSERT_EQ(rows.history.size(), 1);
    EXPECT_EQ(rows.history.at(0).image, Journal::HistoryImage::JobError);
}

} // namespace
