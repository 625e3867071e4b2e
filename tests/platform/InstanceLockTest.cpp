#include <gtest/gtest.h>

#include <QProcess>

#include "platform/InstanceLock.h"
#include "support/TempHome.h"

TEST(InstanceLock, OneHolderPerUser)
{
    TempHome home;
    Platform::InstanceLock first(QStringLiteral("KestrivaneTest"));
    ASSERT_TRUE(first.acquire());
    EXPECT_TRUE(Platform::InstanceLock::lockFilePath(QStringLiteral("KestrivaneTest")).startsWith(home.path()));

    // Another process of the same user is refused while the first holds the lock.
    const QString path = Platform::InstanceLock::lockFilePath(QStringLiteral("KestrivaneTest"));
    EXPECT_EQ(QProcess::execute(QStringLiteral("flock"), {QStringLiteral("-n"), path, QStringLiteral("true")}), 1);

    Platform::InstanceLock second(QStringLiteral("KestrivaneTest"));
    {
        Platform::InstanceLock released(QStringLiteral("Autre"));
        EXPECT_TRUE(released.acquire());
    }
    EXPECT_EQ(QProcess::execute(QStringLiteral("flock"), {QStringLiteral("-n"), Platform::InstanceLock::lockFilePath(QStringLiteral("Autre")), QStringLiteral("true")}), 0);
}
