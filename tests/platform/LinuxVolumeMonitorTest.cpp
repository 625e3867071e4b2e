// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LinuxVolumeMonitor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>

#include "support/QtPrinters.h"
#include "support/RootMount.h"

namespace {

QString mediaFolder(const QString &name)
{
    return QStringLiteral("/media/kv %1 %2").arg(name).arg(::getpid());
}

QString escaped(const QString &folder)
{
    return QString(folder).replace(QLatin1Char(' '), QStringLiteral("\\040"));
}

} // namespace

TEST(LinuxVolumeMonitor, ReportsNewMountsUnderMediaOnly)
{
    RootMount before(mediaFolder(QStringLiteral("before")));
    if (!before.problem().isEmpty())
        GTEST_SKIP() << before.problem().toStdString();

    Platform::LinuxVolumeMonitor monitor;
    QStringList arrived;
    QObject::connect(&monitor, &Platform::VolumeMonitor::volumeArrived,
                     [&arrived](const Platform::VolumeArrival &arrival) {
                         // Other programs on this machine may mount too: only this test's mounts count.
                         if (!arrival.designation.contains(QString::number(::getpid())))
                             return;
                         EXPECT_FALSE(arrival.hasInformation);
                         EXPECT_EQ(arrival.flags, 0);
                         arrived.append(arrival.designation);
                     });

    int changes = 0;
    QObject::connect(&monitor, &Platform::VolumeMonitor::mountsChanged, [&changes] { ++changes; });

    const QString first = mediaFolder(QStringLiteral("first"));
    {
        RootMount stick(first);
        ASSERT_TRUE(stick.problem().isEmpty()) << stick.problem().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !arrived.isEmpty(); }, 5000));
        EXPECT_EQ(arrived, QStringList{escaped(first)});
        // Once told, the monitor sleeps: a handful of wake-ups at most (other programs may mount), never a
        // spin.
        const int told = changes;
        QTest::qWait(500);
        EXPECT_LT(changes - told, 20);
    }
    // The removal above and a mount outside /media are not reported; the next stick is.
    RootMount elsewhere(QStringLiteral("/tmp/kv-not-media-%1").arg(::getpid()));
    const QString second = mediaFolder(QStringLiteral("second"));
    RootMount stick(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.size() >= 2; }, 5000));
    EXPECT_EQ(arrived, (QStringList{escaped(first), escaped(second)}));
}
