// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "network/ConnectionFile.h"
#include "network/ConnectionLine.h"
#include "network/Scramble.h"
#include "platform/SodiumDataProtection.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

namespace {

using Network::Scramble;
using Network::StoredConnection;

// Scramble undoes itself for texts up to 255 characters; longer texts are cut, so 300 'a' come
// back as 255 and the scrambled form is already 255 long. An empty text stays empty, and the last
// check ensures scrambling changes a plain login.
TEST(Scramble, AppliedTwiceGivesTheCutTextBack)
{
    const QString login300(300, QLatin1Char('a'));
    const struct
    {
        QString text;
        QString back;
    } cases[] = {
        {QStringLiteral("alice"), QStringLiteral("alice")},
        {QStringLiteral("Jérôme Dupré"), QStringLiteral("Jérôme Dupré")},
        {QString(), QString()},
        {login300, login300.left(255)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Scramble(c.text).size(), c.back.size());
        EXPECT_EQ(Scramble(Scramble(c.text)), c.back) << c.text.toStdString();
    }
    EXPECT_NE(Scramble(QStringLiteral("alice")), QStringLiteral("alice"));
}

TEST(Scramble, ALoginThatCannotBeStoredIsToldApart)
{
    // "×" and two control characters scramble to "\", CR and LF; "€" and "œ" have no one-byte code.
    for (const QString &login : {QStringLiteral("a×b"), QString(QChar(0x86)), QString(QChar(0x81)),
                                 QStringLiteral("€uro"), QStringLiteral("cœur")})
        EXPECT_FALSE(Network::scramblable(login)) << login.toStdString();
    // These logins, including one with a backslash, accented letters and an empty one, scramble to
    // text free of the separator and of CR and LF, which would break a stored line.
    for (const QString &login :
         {QStringLiteral("DOMAINE\\alice"), QStringLiteral("élève-ç_1@x.fr"), QString()}) {
        EXPECT_TRUE(Network::scramblable(login)) << login.toStdString();
        EXPECT_FALSE(Scramble(login).contains(QLatin1Char('\\')));
        EXPECT_FALSE(Scramble(login).contains(QLatin1Char('\r')));
        EXPECT_FALSE(Scramble(login).contains(QLatin1Char('\n')));
    }
}

// Each test gets its own TempHome, and the constructor creates its data folder, where the
// connection file lives.
class ConnectionStore : public ::testing::Test
{
protected:
    ConnectionStore() { QDir().mkpath(home.dataFolder()); }

    TempHome home;
    Platform::SodiumDataProtection protection;
};

TEST_F(ConnectionStore, ALineKeepsTheServerTheScrambledLoginAndTheProtectedPassword)
{
    const StoredConnection connection{QStringLiteral("SRV"), QStringLiteral("alice"),
                                      QStringLiteral("p@ss\\wörd")};
    // The line is server, scrambled login and protected password joined by backslashes; exactly
    // two of them appear although the password holds one, so the protected form carries none and
    // hides the clear password.
    const QString line = Network::connectionLine(connection, protection);

    EXPECT_TRUE(
        line.startsWith(QStringLiteral("SRV\\") + Scramble(QStringLiteral("alice")) + QLatin1Char('\\')));
    EXPECT_EQ(line.count(QLatin1Char('\\')), 2);
    EXPECT_FALSE(line.contains(QStringLiteral("p@ss")));
    EXPECT_EQ(Network::readConnectionLine(line, protection), connection);
}

TEST_F(ConnectionStore, APasswordInTheScrambledFormIsReadToo)
{
    // A password kept in scrambled form instead of protected form is still read back.
    const QString line = QStringLiteral("SRV\\") + Scramble(QStringLiteral("bob")) + QLatin1Char('\\') +
                         Scramble(QStringLiteral("secret"));
    const StoredConnection expected{QStringLiteral("SRV"), QStringLiteral("bob"), QStringLiteral("secret")};
    EXPECT_EQ(Network::readConnectionLine(line, protection), expected);
    // An empty line reads as an empty connection, as any other line.
    EXPECT_EQ(Network::readConnectionLine(QString(), protection), StoredConnection{});
}

TEST_F(ConnectionStore, TheFileIsPrivateAndGoesWithItsLastLine)
{
    const QString path = home.dataFolder() + QStringLiteral("/reseau.ini");
    ASSERT_EQ(Network::ConnectionFile::path(), path);
    // A connection file that does not exist yet reads as no lines.
    EXPECT_TRUE(Network::ConnectionFile::readLines().isEmpty());

    // Each call appends one line followed by CRLF, in call order.
    Network::ConnectionFile::ecrireresau(QStringLiteral("A\\x\\y"));
    Network::ConnectionFile::ecrireresau(QStringLiteral("B\\x\\y"));
    // As seen by its owner.
    const auto ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    // The file ends up readable and writable by its owner only.
    EXPECT_EQ(QFile(path).permissions(), ownerOnly);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("A\\x\\y\r\nB\\x\\y\r\n"));
    file.close();

    // A file an earlier version left readable by others is made private again.
    QFile::setPermissions(path, ownerOnly | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    // rewrite replaces the whole contents and sets the permissions back to owner-only.
    Network::ConnectionFile::rewrite({QStringLiteral("B\\x\\y")});
    EXPECT_EQ(Network::ConnectionFile::readLines(), QStringList{QStringLiteral("B\\x\\y")});
    EXPECT_EQ(QFile(path).permissions(), ownerOnly);

    // Rewriting with no lines deletes the file instead of leaving it empty.
    Network::ConnectionFile::rewrite({});
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
