// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "backup/BackupJob.h"
#include "backup/ZipArchiveWriter.h"
#include "schedule/BackupRequest.h"
#include "schedule/ScheduleFile.h"
#include "support/MainWindowFixture.h"
#include "ui/HistoryPage.h"
#include "ui/TForm4.h"

namespace {

// The fixture makes a source of two 3000-byte files, 6000 bytes in all, and an empty target.
class ProgressTest : public MainWindowFixture
{
protected:
    ProgressTest()
    {
        source = work.path() + QStringLiteral("/docs");
        target = work.path() + QStringLiteral("/cle");
        QDir().mkpath(source);
        QDir().mkpath(target);
        for (const char *name : {"a.txt", "b.txt"}) {
            QFile file(source + QLatin1Char('/') + QLatin1String(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(3000, 'x'));
        }
        // The settings are written in the constructor, so every start() in these tests reads them.
        writeSettings("[Form1]\r\nCheckBox_13=1\r\nCheckBox_16=0\r\n");
    }

    QTemporaryDir work;
    QString source;
    QString target;
};

// Both windows label their bars alike, whole backup first; the run's bytes are told in words, and
// the prompt shows the backup whole once it is done.
TEST_F(ProgressTest, BarsAreLabelledInTheSameOrderAndTheSizesAreTold)
{
    start();
    Ui::TForm4 &prompt = *window->promptWindow();
    // Qt replaces %p with the percentage, so the whole backup reads "Sauvegarde : 42 %".
    EXPECT_EQ(named<QProgressBar>(*window, "AbMeter1")->format(), QStringLiteral("Sauvegarde : %p %"));
    EXPECT_EQ(named<QProgressBar>(*window, "AbMeter2")->format(), QStringLiteral("Fichier : %p %"));
    EXPECT_EQ(prompt.ProgressBar1->format(), named<QProgressBar>(*window, "AbMeter1")->format());
    EXPECT_EQ(prompt.ProgressBar2->format(), named<QProgressBar>(*window, "AbMeter2")->format());
    // The main window places the whole-backup bar to the left of the file bar. The prompt's layout
    // puts the whole-backup bar first in the same way.
    EXPECT_LT(named<QProgressBar>(*window, "AbMeter1")->x(), named<QProgressBar>(*window, "AbMeter2")->x());
    const QLayout *promptLayout = prompt.ProgressBar1->parentWidget()->layout();
    EXPECT_LT(promptLayout->indexOf(prompt.ProgressBar1), promptLayout->indexOf(prompt.ProgressBar2));

    // While the archive is saved, every file is listed: the sizes are those of the source.
    QString shownWhileSaving;
    Backup::ArchiveEvents &events = window->job().archive().writer().events;
    // Records the main window's size text at each save-progress step, then calls the handler
    // captured by copy, so the job still gets its progress.
    events.archiveSaveProgress = [&, original = events.archiveSaveProgress](int percent) {
        shownWhileSaving = named<QLabel>(*window, "progressText")->text();
        original(percent);
    };
    // The request is queued as a text row in ListBox3. Timer3Timer is then run through failures()
    // to start it.
    window->historyPage()->ListBox3->addItem(
        Schedule::BackupRequest{source, target, QStringLiteral("*.*"), true, {}}.toText());
    window->failures().run([this] { window->Timer3Timer(); });
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->job().idle(); }, 10000));

    // 6000 bytes in SI units with one decimal, written as the current locale writes it.
    const QString total = QLocale().formattedDataSize(6000, 1, QLocale::DataSizeSIFormat);
    // "N sur N": by the time the archive is saved, the bytes done equal the source total.
    EXPECT_TRUE(shownWhileSaving.startsWith(QStringLiteral("%1 sur %1").arg(total)))
        << shownWhileSaving.toStdString();
    EXPECT_EQ(prompt.ProgressBar1->value(), 100);
    EXPECT_EQ(prompt.ProgressBar2->value(), 100);
    EXPECT_TRUE(prompt.progressText->text().startsWith(QStringLiteral("%1 sur %1").arg(total)));
    EXPECT_TRUE(named<QLabel>(*window, "progressText")->text().isEmpty()) << "no job, no sizes";
}

// "Oui" keeps the name of the device on the prompt while its backups run.
TEST_F(ProgressTest, ThePromptKeepsTheDeviceAfterOui)
{
    const QString entry = QStringLiteral("/media/nobody/CLE - CLE - 402");
    // The file of lines holds an empty first line and one line whose target is the device entry.
    Schedule::writeScheduleFile(
        dataFile(QStringLiteral("cron-qv.dat")),
        {QString(), QStringLiteral("0|0|0|0|0|0|0|0|0|%1|*.*|%2|1|").arg(source, entry)});
    start();
    Ui::TForm4 &prompt = *window->promptWindow();
    // Asks about the entry as a connection would. The prompt shows only "/media/nobody/CLE" of it.
    prompt.prompt().verifielistbox(entry);
    EXPECT_EQ(prompt.Label3->text(), QStringLiteral("/media/nobody/CLE"));
    // Button1 is "Oui": the device name must stay and the progress widgets must show.
    prompt.Button1->click();
    EXPECT_EQ(prompt.Label3->text(), QStringLiteral("/media/nobody/CLE"));
    EXPECT_FALSE(prompt.ProgressBar1->isHidden());
    EXPECT_FALSE(prompt.progressText->isHidden());
}

} // namespace
