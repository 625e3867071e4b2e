// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "ConnectionPromptFixture.h"
#include "backup/BackupArchive.h"
#include "core/ArchiveName.h"
#include "platform/LinuxVolumeMonitor.h"
#include "support/OwnMountsMonitor.h"
#include "support/QtPrinters.h"
#include "support/RootMount.h"
#include "ui/EditorPage.h"
#include "ui/HistoryPage.h"
#include "ui/TForm4.h"

namespace {

using VolumeArrivalTest = ConnectionPromptTest;

TEST_F(VolumeArrivalTest, AMountUnderMediaSlidesThePromptInWhenALineNamesIt)
{
    // The process id in the mount folder keeps runs that overlap from sharing a folder.
    const QString folder = QStringLiteral("/media/kv prompt %1").arg(::getpid());
    // The schedule line names the folder as mount tables write it, with each space escaped as
    // \040, followed by " - ".
    const QString entry =
        QString(folder).replace(QLatin1Char(' '), QStringLiteral("\\040")) + QStringLiteral(" - ");
    services.volumes = std::make_unique<OwnMountsMonitor>();
    startWithLines({scheduleLine(QStringLiteral("/home/a"), entry)});

    // Mounting needs rights the test may not have. When the mount reports a problem, the test is
    // skipped.
    RootMount stick(folder);
    if (!stick.problem().isEmpty())
        GTEST_SKIP() << stick.problem().toStdString();
    // The prompt shows the unescaped folder, while its list line carries both the folder and the
    // escaped entry.
    ASSERT_TRUE(promptShown());
    EXPECT_EQ(prompt().Label3->text(), folder);
    EXPECT_EQ(itemsOf(prompt().ListBox1),
              QStringList{QStringLiteral("/home/a|%1|*.*|1|%2").arg(folder, entry)});
    EXPECT_EQ(window->editorPage()->Edit14->text(), entry);
    // Button2 dismisses the prompt before the second mount.
    QTest::mouseClick(prompt().Button2, Qt::LeftButton);

    // A mount that no line names only beeps.
    const int beeps = sound->beeps;
    RootMount other(QStringLiteral("/media/kv other %1").arg(::getpid()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sound->beeps == beeps + 1; }, 5000));
    EXPECT_FALSE(prompt().Timer1->isActive());
    EXPECT_EQ(prompt().ListBox1->count(), 0);
}

TEST_F(VolumeArrivalTest, YesBacksUpIntoTheMountedStickAndThePromptLeavesWhenDone)
{
    const QString folder = QStringLiteral("/media/kv backup %1").arg(::getpid());
    const QString entry =
        QString(folder).replace(QLatin1Char(' '), QStringLiteral("\\040")) + QStringLiteral(" - ");
    const QString source = home.path() + QStringLiteral("/Mes documents");
    QDir().mkpath(source);
    QFile letter(source + QStringLiteral("/lettre.txt"));
    ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
    letter.write("Bonjour\n");
    letter.close();

    services.volumes = std::make_unique<OwnMountsMonitor>();
    startWithLines({scheduleLine(source, entry)});
    // Once Button1 is clicked, the backup runs on Timer3. It is shortened to 50 ms so the archive
    // appears well within the waits.
    named<QTimer>(*window, "Timer3")->setInterval(50); // the queue runner's tick, shortened for the test

    RootMount stick(folder);
    if (!stick.problem().isEmpty())
        GTEST_SKIP() << stick.problem().toStdString();
    ASSERT_TRUE(promptShown());
    QTest::mouseClick(prompt().Button1, Qt::LeftButton);

    const QString archive = folder + QLatin1Char('/') + Core::ZipArchiveName(source);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(archive); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompt().isVisible(); }, 20000));
    // Edit12 reads "true" once the backup is done.
    EXPECT_EQ(window->historyPage()->Edit12->text(), QStringLiteral("true"));
    QProcess check;
    // unzip -t checks every entry of the archive and exits with 0 only if all of them are intact.
    check.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
    ASSERT_TRUE(check.waitForFinished(10000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
}

} // namespace
