// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UdisksVolumeEject.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/QtPrinters.h"
#include "support/RootMount.h"

namespace {

// A stand-in for udisksctl that logs its arguments, one a line, and fails the verb it is told to.
QString writeFakeClient(const QTemporaryDir &dir, const QString &failingVerb)
{
    const QString path = dir.filePath(QStringLiteral("udisksctl-") + failingVerb);
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n"
                                "if [ \"$1\" = '%2' ]; then echo 'target is busy' >&2; exit 1; fi\n")
                     .arg(dir.filePath(QStringLiteral("log")), failingVerb)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList takeLog(const QTemporaryDir &dir)
{
    QFile log(dir.filePath(QStringLiteral("log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    log.remove();
    return lines;
}

} // namespace

TEST(UdisksVolumeEject, UnmountsThenPowersOffAndSaysWhatFailed)
{
    // The mount table names a real block device as the source, as a stick's mount would.
    const QString folder = QStringLiteral("/media/kv eject %1").arg(::getpid());
    RootMount stick(folder, QStringLiteral("/dev/loop0"));
    if (!stick.problem().isEmpty() || !QFile::exists(QStringLiteral("/dev/loop0")))
        GTEST_SKIP() << "needs root, mounting and /dev/loop0: " << stick.problem().toStdString();
    QTemporaryDir dir;
    const QStringList bothSteps = {QStringLiteral("unmount"),        QStringLiteral("--block-device"),
                                   QStringLiteral("/dev/loop0"),     QStringLiteral("power-off"),
                                   QStringLiteral("--block-device"), QStringLiteral("/dev/loop0")};

    using Reason = Platform::EjectFailure::Reason;
    struct Case
    {
        const char *failingVerb;
        std::optional<Reason> reason; // none: success
        int steps;
    } cases[] = {
        {"none", std::nullopt, 2},
        {"unmount", Reason::NotUnmounted, 1},
        {"power-off", Reason::NotPoweredOff, 2},
    };
    for (const Case &c : cases) {
        Platform::UdisksVolumeEject eject(writeFakeClient(dir, QString::fromLatin1(c.failingVerb)));
        const std::optional<Platform::EjectFailure> failure = eject.eject(folder);
        ASSERT_EQ(failure.has_value(), c.reason.has_value()) << c.failingVerb;
        if (failure) {
            EXPECT_EQ(failure->reason, *c.reason) << c.failingVerb;
            EXPECT_EQ(failure->detail, QStringLiteral("target is busy")) << c.failingVerb;
        }
        EXPECT_EQ(takeLog(dir), bothSteps.mid(0, 3 * c.steps)) << c.failingVerb;
    }

    Platform::UdisksVolumeEject missing(dir.filePath(QStringLiteral("no-such-client")));
    const std::optional<Platform::EjectFailure> notStarted = missing.eject(folder);
    ASSERT_TRUE(notStarted.has_value());
    EXPECT_EQ(notStarted->reason, Reason::NotUnmounted);
    EXPECT_TRUE(notStarted->detail.contains(QStringLiteral("n'a pas pu être lancé")))
        << notStarted->detail.toStdString();
}

TEST(UdisksVolumeEject, RefusesWhatIsNoMountedDevice)
{
    QTemporaryDir dir;
    Platform::UdisksVolumeEject eject(writeFakeClient(dir, QStringLiteral("none")));
    using Reason = Platform::EjectFailure::Reason;
    const auto reason = [&eject](const QString &folder) -> std::optional<Reason> {
        const std::optional<Platform::EjectFailure> failure = eject.eject(folder);
        return failure ? std::optional(failure->reason) : std::nullopt;
    };
    EXPECT_EQ(reason(dir.path()), Reason::NotMounted);
    EXPECT_FALSE(eject.mounted(dir.path()));

    const QString folder = QStringLiteral("/media/kv memory %1").arg(::getpid());
    RootMount memory(folder);
    if (!memory.problem().isEmpty())
        GTEST_SKIP() << memory.problem().toStdString();
    EXPECT_TRUE(eject.mounted(folder));
    EXPECT_EQ(reason(folder), Reason::NotRemovable);
    EXPECT_TRUE(takeLog(dir).isEmpty()) << "the client was not run";
}
