// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "backup/BackupJob.h"
#include "schedule/ScheduleFile.h"
#include "support/ListRows.h"
#include "support/MainWindowFixture.h"
#include "ui/HistoryPage.h"
#include "ui/OptionsPage.h"

namespace {

class MissedRunTest : public MainWindowFixture
{
protected:
    // The tick of the real timer, with the clock just before the moment.
    void tickAt(const QDateTime &moment)
    {
        clock->setNow(moment.addMSecs(-400));
        named<QTimer>(*window, "Timer1")->start(0);
        // The tick aims the timer at the next whole minute again.
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return named<QTimer>(*window, "Timer1")->interval() > 0; }, 5000));
    }

    QStringList historyTexts() const
    {
        QStringList rows;
        const QTreeView *list = window->historyPage()->ListView1;
        for (int row = 0; row < rowCount(list); ++row)
            rows.append(cellText(list, row, 2) + QLatin1Char('|') + cellText(list, row, 3));
        return rows;
    }
};

// A line planned every day onto a stick that is away at the planned time: the user is told, as a
// failed backup is told, once for each planned time.
TEST_F(MissedRunTest, APlannedTimeWithTheStickAwayIsToldOncePerTime)
{
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime planned = now.addSecs(3 * 3600);
    planned.setTime(QTime(planned.time().hour(), planned.time().minute()));
    writeSettings("[Form1]\r\nCheckBox_13=1\r\nCheckBox_16=0\r\nCheckBox_horloge=1\r\n");
    Schedule::writeScheduleFile(
        dataFile(QStringLiteral("cron-qv.dat")),
        {QString(), QString::number(planned.time().minute()) + u'|' + QString::number(planned.time().hour()) +
                        QStringLiteral("|1|1|1|1|1|1|1|/home/alice/docs|*.*|/media/nobody/CLE - CLE - "
                                       "402|1|horloge|")});
    start();
    ASSERT_TRUE(window->optionsPage()->CheckBox_horloge->isChecked());
    const int beepsBefore = sound->beeps;

    const QString told =
        QStringLiteral("Erreur de sauvegarde|La sauvegarde programmée à %1 n'a pas pu se faire : cible non "
                       "présente /media/nobody/CLE")
            .arg(planned.time().toString(QStringLiteral("HH:mm")));
    tickAt(planned);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notifier->shown.isEmpty(); }, 5000));
    EXPECT_EQ(notifier->shown, QStringList{told});
    EXPECT_EQ(sound->beeps, beepsBefore + 1);
    EXPECT_EQ(historyTexts(),
              QStringList{QStringLiteral("/home/alice/docs|Cible non présente /media/nobody/CLE")});
    EXPECT_EQ(rowImage(window->historyPage()->ListView1, 0).toInt(), 2);
    EXPECT_TRUE(window->job().idle());

    // The same minute seen again tells nothing more; the next day's time is told again.
    tickAt(planned.addSecs(20));
    EXPECT_EQ(notifier->shown.size(), 1);
    EXPECT_EQ(historyTexts().size(), 1);
    tickAt(planned.addDays(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier->shown.size() == 2; }, 5000));
    EXPECT_EQ(historyTexts().size(), 2);
    EXPECT_EQ(sound->beeps, beepsBefore + 2);
}

} // namespace
