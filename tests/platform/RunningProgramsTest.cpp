// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RunningPrograms.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace Programs = Platform::RunningPrograms;

// A program of this user that waits until it is asked to end, run from a folder of the test.
class WaitingProgram final
{
public:
    explicit WaitingProgram(const QString &path)
    {
        m_process.start(path, {QStringLiteral("600")});
        m_process.waitForStarted(10000);
    }
    ~WaitingProgram()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    WaitingProgram(const WaitingProgram &) = delete;
    WaitingProgram &operator=(const WaitingProgram &) = delete;

    qint64 pid() const { return m_process.processId(); }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};

TEST(RunningPrograms, FindsTheFirstProcessOfAnExecutableAndEndsItOnRequest)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("Kestrivane"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    EXPECT_EQ(Programs::find(program), std::nullopt);

    WaitingProgram first(program);
    WaitingProgram second(program);
    // Another file of the same name elsewhere is another program.
    const QString other = dir.filePath(QStringLiteral("other/Kestrivane"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("other"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), other));
    WaitingProgram elsewhere(other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Programs::find(program).has_value(); }, 10000));
    EXPECT_EQ(Programs::find(program), std::min(first.pid(), second.pid()));
    EXPECT_EQ(Programs::find(other), elsewhere.pid());

    // A program whose file was replaced while it runs is still found at its path.
    ASSERT_TRUE(QFile::remove(program));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    EXPECT_EQ(Programs::find(program), std::min(first.pid(), second.pid()));

    ASSERT_TRUE(Programs::askToEnd(first.pid()));
    // Ended and not yet reaped counts as ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Programs::hasEnded(first.pid()); }, 10000));
    EXPECT_EQ(Programs::find(program), second.pid());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.process().state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(first.process().exitStatus(), QProcess::CrashExit); // sleep has no handler: SIGTERM ends it
    EXPECT_TRUE(Programs::hasEnded(first.pid()));
}

} // namespace
