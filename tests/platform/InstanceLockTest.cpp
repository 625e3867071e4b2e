// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "support/TempHome.h"

namespace {

using Outcome = Platform::InstanceLock::Outcome;

// A name of this test run's own, so the shared /tmp holds nothing another run uses.
QString uniqueName(const char *what)
{
    return QStringLiteral("KestrivaneTest-%1-%2").arg(QLatin1String(what)).arg(::getpid());
}

} // namespace

TEST(InstanceLock, OneHolderPerUser)
{
    TempHome home;
    Platform::InstanceLock first(QStringLiteral("KestrivaneTest"));
    ASSERT_EQ(first.acquire(), Outcome::Acquired);
    EXPECT_TRUE(
        Platform::InstanceLock::lockFilePath(QStringLiteral("KestrivaneTest")).startsWith(home.path()));

    // Another process of the same user is refused while the first holds the lock.
    const QString path = Platform::InstanceLock::lockFilePath(QStringLiteral("KestrivaneTest"));
    EXPECT_EQ(
        QProcess::execute(QStringLiteral("flock"), {QStringLiteral("-n"), path, QStringLiteral("true")}), 1);
    {
        Platform::InstanceLock released(QStringLiteral("Autre"));
        EXPECT_EQ(released.acquire(), Outcome::Acquired);
    }
    EXPECT_EQ(QProcess::execute(QStringLiteral("flock"),
                                {QStringLiteral("-n"),
                                 Platform::InstanceLock::lockFilePath(QStringLiteral("Autre")),
                                 QStringLiteral("true")}),
              0);
}

TEST(InstanceLock, HeldByAnotherProcessIsToldApartFromNoLockAtAll)
{
    TempHome home;
    const QString path = Platform::InstanceLock::lockFilePath(QStringLiteral("KestrivaneTest"));
    QProcess holder;
    holder.start(QStringLiteral("flock"), {path, QStringLiteral("cat")});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return QProcess::execute(QStringLiteral("flock"),
                                 {QStringLiteral("-n"), path, QStringLiteral("true")}) == 1;
    }));
    Platform::InstanceLock second(QStringLiteral("KestrivaneTest"));
    EXPECT_EQ(second.acquire(), Outcome::HeldElsewhere);
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished());

    // A runtime folder that cannot hold the lock file: the program must not run unchecked.
    const QString blocked = Platform::InstanceLock::lockFilePath(QStringLiteral("Bloque"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    Platform::InstanceLock none(QStringLiteral("Bloque"));
    EXPECT_EQ(none.acquire(), Outcome::Unavailable);
    EXPECT_TRUE(none.error().contains(blocked)) << none.error().toStdString();
}

TEST(InstanceLock, InTmpALinkOrAnotherUsersFileIsNeverUsed)
{
    TempHome home;
    qunsetenv("XDG_RUNTIME_DIR");

    // A link planted where the lock goes is not followed: nothing appears where it points.
    const QString linked = Platform::InstanceLock::lockFilePath(uniqueName("lien"));
    ASSERT_TRUE(linked.startsWith(QStringLiteral("/tmp/")));
    const QString pointed = home.path() + QStringLiteral("/cible");
    ASSERT_TRUE(QFile::link(pointed, linked));
    Platform::InstanceLock throughLink(uniqueName("lien"));
    EXPECT_EQ(throughLink.acquire(), Outcome::Unavailable);
    EXPECT_FALSE(QFileInfo::exists(pointed));
    QFile::remove(linked);

    // A file another user made there first is not used either.
    const QString foreign = Platform::InstanceLock::lockFilePath(uniqueName("autrui"));
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                            QFileDevice::WriteOther);
    }
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    Platform::InstanceLock others(uniqueName("autrui"));
    EXPECT_EQ(others.acquire(), Outcome::Unavailable);
    QFile::remove(foreign);

    // Where nothing was planted, the lock is made private and taken.
    const QString own = Platform::InstanceLock::lockFilePath(uniqueName("propre"));
    {
        Platform::InstanceLock lock(uniqueName("propre"));
        EXPECT_EQ(lock.acquire(), Outcome::Acquired);
        EXPECT_EQ(QFileInfo(own).ownerId(), ::getuid());
    }
    QFile::remove(own);
}
