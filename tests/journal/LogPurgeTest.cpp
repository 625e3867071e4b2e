// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/LogPurge.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "platform/DataFolder.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

using namespace Journal;

namespace {

// A data folder of files whose last-write times are set with utime.
class LogPurgeTest : public ::testing::Test
{
protected:
    // Every test needs the data folder, so the fixture creates it; the members, home among them,
    // are built before this body runs.
    LogPurgeTest() { EXPECT_TRUE(Platform::ensureDataFolder()); }

    // Creates a one-line log at name, making any subfolder first, then sets both its access and
    // modification times to written, in whole seconds.
    QString make(const QString &name, const QDateTime &written) const
    {
        const QString path = home.dataFolder() + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("10:00:00;/src;/cle/_src.zip;*.*;oui;\r\n");
        file.close();
        utimbuf times{};
        times.actime = times.modtime = written.toSecsSinceEpoch();
        EXPECT_EQ(utime(QFile::encodeName(path).constData(), &times), 0);
        return path;
    }

    // Lists the files left in the data folder and its subfolders, relative to it and sorted, so
    // the comparisons do not depend on directory order.
    QStringList remaining() const
    {
        QStringList names;
        QDirIterator files(home.dataFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            names << files.next().mid(home.dataFolder().size() + 1);
        names.sort();
        return names;
    }

    // Builds a purge whose three callbacks return fixed options, count each event run in
    // eventRuns, and report the fixed now.
    LogPurge purge(bool keep, int days)
    {
        Core::Options options;
        options.purgeLogs = keep;
        options.logDaysKept = days;
        return LogPurge({[options] { return options; }, [this] { ++eventRuns; }, [this] { return now; }});
    }

    TempHome home;
    const QDateTime now{QDate(2024, 3, 15), QTime(14, 30, 10)};
    int eventRuns = 0;
};

} // namespace

TEST_F(LogPurgeTest, DeletesOnlyLogsOfTheFolderOlderThanTheDaysKept)
{
    // With one day kept and now at 14:30:10 on the 15th, the limit is 14:30:10 on the 14th: a file
    // two seconds older is deleted, while the limit itself and anything later are kept.
    const qint64 day = 24 * 3600;
    make(QStringLiteral("20240313.log"), now.addSecs(-day - 2));           // just past the limit
    make(QStringLiteral("20240314.log"), now.addSecs(-day));               // on the limit
    make(QStringLiteral("20240315.log"), now.addSecs(-day + 2));           // within the day
    make(QStringLiteral("ANCIEN.LOG"), now.addSecs(-30 * day));            // the pattern ignores case
    make(QStringLiteral("serie.ini"), now.addSecs(-30 * day));             // not a log
    make(QStringLiteral("archives/20240101.log"), now.addSecs(-30 * day)); // subfolders are not visited

    LogPurge oneDay = purge(true, 1);
    oneDay.PurgeLogs();
    EXPECT_EQ(remaining(),
              (QStringList{"20240314.log", "20240315.log", "archives/20240101.log", "serie.ini"}));
    EXPECT_GT(eventRuns, 0) << "events run between files";
}

TEST_F(LogPurgeTest, NothingIsDeletedWhenTheOptionIsOff)
{
    // A four-year-old file stays when purgeLogs is false, whatever logDaysKept says.
    make(QStringLiteral("20200101.log"), now.addYears(-4));
    LogPurge off = purge(false, 1);
    off.PurgeLogs();
    EXPECT_EQ(remaining(), QStringList{"20200101.log"});
}

TEST_F(LogPurgeTest, DaysAreCountedFromTheTimeOfDay)
{
    // Thirty days back at the same time of day is the limit itself, and is kept.
    make(QStringLiteral("a.log"), QDateTime(now.date().addDays(-30), now.time()));
    // A file two seconds before the limit is deleted, so the limit falls at the time of day and
    // not at the start of the day.
    make(QStringLiteral("b.log"), QDateTime(now.date().addDays(-30), now.time().addSecs(-2)));
    LogPurge month = purge(true, 30);
    month.PurgeLogs();
    EXPECT_EQ(remaining(), QStringList{"a.log"});
}

TEST_F(LogPurgeTest, APurgeAskedForDuringAPurgeDoesNotStartASecondWalk)
{
    make(QStringLiteral("a.log"), now);
    make(QStringLiteral("b.log"), now);
    // depth tracks how deeply the event callback is nested while it asks the same purge to run
    // again.
    int depth = 0;
    int deepest = 0;
    LogPurge *self = nullptr;
    Core::Options options;
    options.purgeLogs = true;
    options.logDaysKept = 1;
    // The event callback calls PurgeLogs on the object already purging; a second walk would enter
    // the callback again and raise deepest above 1.
    LogPurge nested({[options] { return options; },
                     [&] {
                         deepest = std::max(deepest, ++depth);
                         self->PurgeLogs();
                         --depth;
                     },
                     [this] { return now; }});
    self = &nested;
    nested.PurgeLogs();
    EXPECT_EQ(deepest, 1);
    // Both files are newer than the limit, so nothing is deleted; the test is about re-entry only.
    EXPECT_EQ(remaining(), (QStringList{"a.log", "b.log"}));
}
