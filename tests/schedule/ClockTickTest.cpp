// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ClockTick.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include "core/Failure.h"
#include "journal/LogFile.h"
#include "platform/DataFolder.h"
#include "schedule/BackupRequest.h"
#include "schedule/NextPlanned.h"
#include "support/RecordingAlerts.h"
#include "support/TempHome.h"

using Schedule::ClockScan;
using Schedule::ClockTick;
using Schedule::dueLines;

namespace {

// Monday 14 December 2026 is the first day of its week.
QDateTime at(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 12, 14 + day), QTime(hour, minute, second));
}

// A line planned on the planning page: minute, hour and day flags Monday first.
QString planned(const char *minute, const char *hour, const char *days,
                const QString &target = QStringLiteral("/sauve"))
{
    QString line = QString::fromLatin1(minute) + u'|' + QString::fromLatin1(hour) + u'|';
    for (const char *flag = days; *flag != '\0'; ++flag) {
        line += QLatin1Char(*flag);
        line += QLatin1Char('|');
    }
    return line + QStringLiteral("/home/alice|*.*|") + target + QStringLiteral("|1|horloge|");
}

QList<int> dueAt(const QString &line, const QDateTime &moment)
{
    return dueLines(Schedule::parsedLines({line}), moment).due;
}

TEST(dueLines, DayModeComparesMinuteAndHourAsTextOnTheChosenDays)
{
    const QString everyDayAtFive = planned("5", "0", "1111111");
    EXPECT_EQ(dueAt(everyDayAtFive, at(2, 0, 5)), QList<int>{0});
    EXPECT_EQ(dueAt(everyDayAtFive, at(2, 0, 5, 59)), QList<int>{0});
    EXPECT_TRUE(dueAt(everyDayAtFive, at(2, 0, 6)).isEmpty());
    EXPECT_TRUE(dueAt(everyDayAtFive, at(2, 1, 5)).isEmpty());
    // "05" is a number, but never the text of a minute.
    EXPECT_TRUE(dueAt(planned("05", "0", "1111111"), at(2, 0, 5)).isEmpty());
    EXPECT_TRUE(dueAt(planned("5", "00", "1111111"), at(2, 0, 5)).isEmpty());

    struct Case
    {
        const char *days;
        int dayOfWeek; // 0 for Monday
        bool due;
    };
    const Case cases[] = {
        {"1000000", 0, true}, {"1000000", 1, false}, {"1000000", 6, false}, {"0100000", 1, true},
        {"0000001", 6, true}, {"0000001", 0, false}, {"1111100", 4, true},  {"1111100", 5, false},
    };
    for (const Case &each : cases) {
        const QDateTime moment = at(each.dayOfWeek, 12, 30);
        EXPECT_EQ(!dueAt(planned("30", "12", each.days), moment).isEmpty(), each.due)
            << each.days << " on " << moment.toString().toStdString();
    }
}

TEST(dueLines, IntervalModeCountsMinutesFromMidnight)
{
    struct Case
    {
        const char *minute;
        const char *hour;
        int atHour;
        int atMinute;
        bool due;
    };
    const Case cases[] = {
        {"5", "0", 0, 0, true},    {"5", "0", 0, 5, true},   {"5", "0", 0, 10, true},
        {"5", "0", 12, 35, true},  {"5", "0", 0, 3, false},  {"5", "0", 23, 59, false},
        {"30", "1", 0, 0, true},   {"30", "1", 1, 30, true}, {"30", "1", 3, 0, true},
        {"30", "1", 22, 30, true}, {"30", "1", 1, 0, false}, {"30", "1", 2, 30, false},
        {"0", "1", 7, 0, true},    {"0", "1", 7, 1, false},  {"1", "0", 13, 47, true},
        {"0", "0", 0, 0, false},   {"0", "0", 12, 0, false}, {"-5", "0", 0, 10, false},
    };
    for (const Case &each : cases) {
        const QDateTime moment = at(3, each.atHour, each.atMinute);
        EXPECT_EQ(!dueAt(planned(each.minute, each.hour, "0000000"), moment).isEmpty(), each.due)
            << "every " << each.minute << " min " << each.hour << " h at "
            << moment.time().toString().toStdString();
    }
}

TEST(dueLines, OnlyPlannedLinesAreExaminedAndABadNumberStopsTheScan)
{
    const QString everyMinute = planned("1", "0", "0000000");
    // The default planning of files written before the planning page: every minute, never planned.
    const QString neverPlanned = QStringLiteral("1|0|0|0|0|0|0|0|0|/home/alice|*.*|/sauve|1|");
    const QString notANumber = planned("x", "0", "0000000");
    const QStringList lines{QString(),   neverPlanned,
                            everyMinute, QStringLiteral("1|0|0|0|0|0|0|0|0|/a|*.*|/b|1|autre|"),
                            notANumber,  everyMinute};

    const ClockScan scan = dueLines(Schedule::parsedLines(lines), at(0, 9, 41));
    EXPECT_EQ(scan.due, QList<int>{2});
    ASSERT_TRUE(scan.badLine.has_value());
    EXPECT_EQ(*scan.badLine, 4);

    const ClockScan hours =
        dueLines(Schedule::parsedLines({planned("0", "deux", "1111111"), everyMinute}), at(0, 9, 41));
    EXPECT_TRUE(hours.due.isEmpty());
    EXPECT_EQ(hours.badLine, std::optional<int>(0));

    EXPECT_FALSE(dueLines(Schedule::parsedLines({QString(), neverPlanned}), at(0, 0, 0)).badLine.has_value());
}

// The tick on a real timer, with the clock, the queue and the mount table replaced.
class ClockTickTest : public ::testing::Test
{
protected:
    ClockTickTest()
    {
        Platform::ensureDataFolder();
        Schedule::ClockLinks links;
        links.options = [this] {
            Core::Options options;
            options.clock = enabled;
            options.logFile = logging;
            return options;
        };
        links.RefreshSchedule = [this] { ++refreshes; };
        links.lines = [this] { return Schedule::parsedLines(lines); };
        links.queued = [this](const Schedule::BackupRequest &request) {
            return queue.contains(request.toText());
        };
        links.enqueue = [this](const Schedule::BackupRequest &request) { queue.append(request.toText()); };
        links.jobIdle = [this] { return jobIdle; };
        links.mounted = [this](const QString &folder) { return mounts.contains(folder); };
        links.alerts = &alerts;
        links.rows = &rows;
        tick = std::make_unique<ClockTick>(timer, std::move(links), [this] { return now; });
    }

    // A tick at the moment; the failure it raises, if any.
    QString tickAt(const QDateTime &moment)
    {
        now = moment;
        try {
            tick->Timer1Timer();
        } catch (const Core::Failure &failure) {
            return failure.message();
        }
        return {};
    }
    QByteArray logOf(const QDateTime &day) const
    {
        QFile file(Journal::logFilePath(day.date()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempHome home;
    QTimer timer;
    bool enabled = true;
    bool jobIdle = true;
    bool logging = true;
    int refreshes = 0;
    QStringList lines;
    QStringList queue;
    QStringList mounts;
    QDateTime now = at(0, 0, 0);
    RecordingAlerts alerts;
    RecordingRows rows;
    std::unique_ptr<ClockTick> tick;
};

TEST_F(ClockTickTest, StartsAtTheNextWholeMinuteAndKeepsToTheMinutes)
{
    now = at(0, 12, 29, 45).addMSecs(250);
    tick->start();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 14750);
    EXPECT_EQ(timer.timerType(), Qt::PreciseTimer);

    tickAt(at(0, 12, 30).addMSecs(40));
    EXPECT_EQ(timer.interval(), 59960);
    EXPECT_TRUE(timer.isActive());
}

TEST_F(ClockTickTest, DueLinesJoinTheQueueOncePerMinute)
{
    const QString device = QStringLiteral("/media/alice/CLE\\040USB - CLE USB - 402");
    lines = {QString(), planned("5", "0", "0000000", device), planned("5", "0", "0000000"),
             planned("7", "0", "0000000")};
    mounts = {QStringLiteral("/media/alice/CLE USB")};

    EXPECT_EQ(tickAt(at(0, 0, 5)), QString());
    EXPECT_EQ(refreshes, 1);
    // The device line is sent to its drive, as the prompt sends it; a typed folder is taken whole.
    EXPECT_EQ(queue, (QStringList{QStringLiteral("/home/alice|/media/alice/CLE USB|*.*|1|") + device,
                                  QStringLiteral("/home/alice|/sauve|*.*|1")}));

    // A tick early or twice in the same minute does not examine it again.
    tickAt(at(0, 0, 5, 59).addMSecs(998));
    EXPECT_EQ(queue.size(), 2);
    EXPECT_EQ(refreshes, 1);

    // A request still waiting is not queued a second time.
    queue.removeFirst();
    tickAt(at(0, 0, 10));
    EXPECT_EQ(queue, (QStringList{QStringLiteral("/home/alice|/sauve|*.*|1"),
                                  QStringLiteral("/home/alice|/media/alice/CLE USB|*.*|1|") + device}));

    // No catch-up: the minutes no tick saw are lost.
    queue.clear();
    tickAt(at(0, 0, 16));
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(ClockTickTest, NothingRunsWhileTheClockOptionIsOff)
{
    lines = {planned("1", "0", "0000000")};
    enabled = false;
    tickAt(at(0, 8, 0));
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_TRUE(timer.interval() > 0);

    enabled = true;
    tickAt(at(0, 8, 1));
    EXPECT_EQ(queue.size(), 1);
}

TEST_F(ClockTickTest, AbsentDeviceIsToldOncePerMissedTime)
{
    // Every 5 minutes, onto a stick that is away.
    lines = {planned("5", "0", "0000000", QStringLiteral("/media/alice/CLE - CLE - 402"))};
    const QByteArray missing = "Erreur;/home/alice;Cible non présente  /media/alice/CLE;;;\r\n";
    const auto told = [](const char *time) {
        return QStringLiteral("La sauvegarde programmée à %1 n'a pas pu se faire : cible non présente "
                              "/media/alice/CLE")
            .arg(QLatin1String(time));
    };

    tickAt(at(0, 0, 5));
    tickAt(at(0, 0, 5, 40)); // the same minute again
    tickAt(at(0, 0, 7));     // no planned time
    tickAt(at(0, 0, 10));
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(logOf(at(0, 0, 0)), QByteArray("00:05:00 ") + missing + "00:10:00 " + missing);
    EXPECT_EQ(alerts.raised, (QStringList{told("00:05"), told("00:10")}));
    ASSERT_EQ(rows.history.size(), 2);
    EXPECT_EQ(rows.history[1],
              (Journal::HistoryRow{Journal::HistoryImage::JobError,
                                   {QStringLiteral("00:10:00"), QStringLiteral("/home/alice"),
                                    QStringLiteral("Cible non présente /media/alice/CLE")}}));

    // Once the stick is there again the line runs, and nothing is told.
    mounts = {QStringLiteral("/media/alice/CLE")};
    tickAt(at(1, 0, 10));
    EXPECT_EQ(queue,
              QStringList{QStringLiteral("/home/alice|/media/alice/CLE|*.*|1|/media/alice/CLE - CLE - 402")});
    EXPECT_EQ(alerts.raised.size(), 2);

    // With the log switched off, nothing is written, and the user is still told.
    mounts.clear();
    logging = false;
    tickAt(at(2, 0, 5));
    EXPECT_FALSE(QFile::exists(Journal::logFilePath(at(2, 0, 0).date())));
    EXPECT_EQ(alerts.raised.size(), 3);
    EXPECT_EQ(rows.history.size(), 3);
}

TEST_F(ClockTickTest, BadNumberReachesTheFailureHandlerOnceAndNeverDuringAJob)
{
    lines = {QString(), planned("1", "0", "0000000"), planned("1", "une", "0000000"),
             planned("1", "0", "0000001")};

    const QString failure = tickAt(at(0, 10, 0));
    EXPECT_EQ(failure, QStringLiteral("La ligne 002 de la programmation n'a pas une heure ou des minutes en "
                                      "chiffres : 1|une|0|0|0|0|0|0|0|/home/alice|*.*|/sauve|1|horloge|"));
    // The lines before the bad one were queued, the one after it never examined.
    EXPECT_EQ(queue, QStringList{QStringLiteral("/home/alice|/sauve|*.*|1")});
    EXPECT_EQ(timer.interval(), 60000);

    queue.clear();
    EXPECT_EQ(tickAt(at(0, 10, 1)), QString());
    EXPECT_EQ(queue.size(), 1);

    // A new bad line found while a job runs is reported once the job has ended.
    lines = {QString(), planned("z", "0", "0000000"), planned("1", "0", "0000000")};
    jobIdle = false;
    EXPECT_EQ(tickAt(at(0, 10, 2)), QString());
    jobIdle = true;
    EXPECT_TRUE(tickAt(at(0, 10, 3)).startsWith(QStringLiteral("La ligne 001 ")));
}

// The next planned time, as the tray tells it, follows the tick's own rules.
TEST(nextPlannedTime, TheFirstMinuteTheClockWouldStartALine)
{
    const QDateTime monday = at(0, 10, 30, 20);
    const struct
    {
        QStringList lines;
        std::optional<QDateTime> next;
    } cases[] = {
        {{}, std::nullopt},
        {{planned("0", "0", "0000000")}, std::nullopt},    // an interval of 0 never runs
        {{planned("15", "0", "0000000")}, at(0, 10, 45)},  // every quarter of an hour
        {{planned("0", "5", "0000000")}, at(0, 15, 0)},    // every 5 hours from midnight
        {{planned("0", "11", "0000000")}, at(0, 11, 0)},   // every 11 hours: 11:00, 22:00, then 0:00
        {{planned("0", "9", "0010000")}, at(2, 9, 0)},     // Wednesdays at 9:00
        {{planned("30", "10", "1000000")}, at(7, 10, 30)}, // Mondays at 10:30, this one just past
        {{planned("05", "11", "1111111")}, std::nullopt},  // "05" never matches a minute
        {{QStringLiteral("5|0|0|0|0|0|0|0|0|/a|*.*|/b|1|")}, std::nullopt}, // not planned on the page
        {{planned("0", "9", "0010000"), planned("20", "0", "0000000")}, at(0, 10, 40)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Schedule::nextPlannedTime(Schedule::parsedLines(c.lines), monday), c.next)
            << c.lines.join(u'\n').toStdString();
}

} // namespace
