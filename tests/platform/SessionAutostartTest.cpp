// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SessionAutostart.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/TempHome.h"

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so the checks on its content fail instead of
    // crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SessionAutostartTest : public ::testing::Test
{
protected:
    SessionAutostartTest()
    {
        m_savedDirs = qgetenv("XDG_CONFIG_DIRS");
        // XDG_CONFIG_DIRS points at an empty temporary folder, so the machine's own system-wide
        // autostart entries cannot change what enabled() reports.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(systemDirs.path()));
    }
    ~SessionAutostartTest() override { qputenv("XDG_CONFIG_DIRS", m_savedDirs); }

    // The temporary home is where the user's own entry is written, under .config/autostart.
    TempHome home;
    QTemporaryDir systemDirs;
    Platform::SessionAutostart autostart{QStringLiteral("kestrivane.desktop")};

private:
    QByteArray m_savedDirs;
};

TEST_F(SessionAutostartTest, WritesAndRemovesTheUsersOwnEntry)
{
    EXPECT_EQ(autostart.entryPath(), home.path() + QStringLiteral("/.config/autostart/kestrivane.desktop"));
    EXPECT_FALSE(autostart.enabled());
    ASSERT_TRUE(autostart.enable(QStringLiteral("/opt/Mes programmes/Kestrivane")))
        << autostart.error().toStdString();
    EXPECT_TRUE(autostart.enabled());
    const QByteArray entry = bytesOf(autostart.entryPath());
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\nType=Application\n"));
    // The program path holds a space, so it is quoted in Exec, and --autostart follows it.
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/Mes programmes/Kestrivane\" --autostart\n"));
    EXPECT_TRUE(entry.contains("\nX-GNOME-Autostart-enabled=true\n"));

    ASSERT_TRUE(autostart.disable());
    EXPECT_FALSE(QFile::exists(autostart.entryPath()));
    EXPECT_FALSE(autostart.enabled());
    // Disabling again, with no entry left to remove, still returns true.
    EXPECT_TRUE(autostart.disable()) << "nothing to remove is no failure";
}

TEST_F(SessionAutostartTest, QuotesTheProgramAsTheDesktopEntryRulesAsk)
{
    // Inside quotes: \ " ` $ take a backslash; then the key's own escapes double every backslash; % is %%.
    ASSERT_TRUE(autostart.enable(QStringLiteral("/home/a$b/100%/x\"y`z\\w/Kestrivane")));
    EXPECT_TRUE(
        bytesOf(autostart.entryPath())
            .contains("\nExec=\"/home/a\\\\$b/100%%/x\\\\\"y\\\\`z\\\\\\\\w/Kestrivane\" --autostart\n"))
        << bytesOf(autostart.entryPath()).toStdString();
    // A path containing a newline cannot be written on a single Exec line, so enable refuses it.
    EXPECT_FALSE(autostart.enable(QStringLiteral("/tmp/two\nlines")));
}

TEST_F(SessionAutostartTest, SwitchesOffAnEntryForAllUsersForThisUserOnly)
{
    const QString system = systemDirs.filePath(QStringLiteral("autostart/kestrivane.desktop"));
    QDir().mkpath(QFileInfo(system).path());
    QFile file(system);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=Kestrivane\nExec=/usr/bin/kestrivane\n");
    file.close();
    // A system-wide entry alone is enough to count as enabled.
    EXPECT_TRUE(autostart.enabled());

    ASSERT_TRUE(autostart.disable());
    EXPECT_FALSE(autostart.enabled());
    // Disabling writes a user entry marked Hidden=true that shadows the system entry instead of
    // deleting it.
    EXPECT_TRUE(bytesOf(autostart.entryPath()).contains("\nHidden=true\n"));
    EXPECT_EQ(bytesOf(system).size(), file.size()) << "the entry for all users is left as it is";

    // Enabling again writes over the hiding entry with a normal one.
    ASSERT_TRUE(autostart.enable(QStringLiteral("/usr/bin/kestrivane")));
    EXPECT_TRUE(autostart.enabled());
}

} // namespace
