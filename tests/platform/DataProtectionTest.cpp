// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Failure.h"
#include "platform/SodiumDataProtection.h"
#include "support/TempHome.h"

// Tests Platform::SodiumDataProtection. protect() yields a marked, single-line text that changes
// each call. Another instance reading the same key file under the home can open it. A key from
// another home cannot open it. A key file of the wrong size is renamed aside and replaced. A key
// path that cannot be read is never replaced, and protect() then throws Core::Failure.
TEST(DataProtection, RoundTripsUnderAPrivateKey)
{
    TempHome home;
    Platform::SodiumDataProtection protection;
    // Holds a non-ASCII letter and a backslash, so the checks below cover characters that must not
    // appear in the stored text.
    const QString secret = QStringLiteral("mot de passe é\\x");
    const QString stored = protection.protect(secret);

    EXPECT_TRUE(Platform::DataProtection::isProtected(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("passe")));
    EXPECT_FALSE(stored.contains(QLatin1Char('\\')) || stored.contains(QLatin1Char('\r')) ||
                 stored.contains(QLatin1Char('\n')));
    EXPECT_NE(protection.protect(secret), stored); // a fresh nonce each time

    // A new instance reads the same key file, created mode 0600.
    Platform::SodiumDataProtection again;
    EXPECT_EQ(again.unprotect(stored), secret);
    const QString keyFile = Platform::SodiumDataProtection::defaultKeyFile();
    EXPECT_TRUE(keyFile.startsWith(home.path()));
    EXPECT_EQ(QFile::permissions(keyFile), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);

    // Plain text lacks the marker, and the marker followed by "AAAA" cannot be opened. Both give
    // an empty optional rather than a throw.
    EXPECT_FALSE(again.unprotect(QStringLiteral("secret en clair")).has_value());
    EXPECT_FALSE(again.unprotect(Platform::DataProtection::marker() + QStringLiteral("AAAA")).has_value());
}

TEST(DataProtection, AnotherUsersKeyDoesNotOpenIt)
{
    QString stored;
    {
        // The inner scope removes the first home before the second one is made, so the second
        // instance cannot reach the first key.
        TempHome home;
        stored = Platform::SodiumDataProtection().protect(QStringLiteral("secret"));
    }
    TempHome other;
    EXPECT_FALSE(Platform::SodiumDataProtection().unprotect(stored).has_value());
}

TEST(DataProtection, AKeyOfTheWrongSizeIsNeverUsedButPutAsideAndReplaced)
{
    // Sizes on both sides of 32, the length the fresh key must have below, plus an empty file.
    for (const int size : {0, 16, 31, 33, 64}) {
        SCOPED_TRACE(size);
        TempHome home;
        const QString keyFile = Platform::SodiumDataProtection::defaultKeyFile();
        const QString folder = QFileInfo(keyFile).path();
        ASSERT_TRUE(QDir().mkpath(folder));
        // Filled with 0x5a, so the new key can be told apart from the damaged one.
        const QByteArray damaged(size, '\x5a');
        {
            QFile file(keyFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }

        Platform::SodiumDataProtection protection;
        EXPECT_TRUE(protection.keyNotice().contains(QStringLiteral("mise de côté")))
            << protection.keyNotice().toStdString();
        // Exactly one file named secret.key.invalide-* per home, holding the old bytes unchanged.
        const QStringList aside =
            QDir(folder).entryList({QStringLiteral("secret.key.invalide-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        QFile kept(folder + QLatin1Char('/') + aside.first());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), damaged);

        const QString stored = protection.protect(QStringLiteral("secret"));
        QFile fresh(keyFile);
        ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
        const QByteArray key = fresh.readAll();
        EXPECT_EQ(key.size(), 32);
        EXPECT_NE(key, QByteArray(32, '\x5a'));
        // A new instance reads the replacement key from disk and opens what the first instance
        // protected.
        EXPECT_EQ(Platform::SodiumDataProtection().unprotect(stored), QStringLiteral("secret"));
    }
}

TEST(DataProtection, AKeyFileThatCannotBeReadIsNeverReplaced)
{
    TempHome home;
    const QString keyFile = Platform::SodiumDataProtection::defaultKeyFile();
    // A folder at the key path cannot be read as a key. The test needs it to survive untouched
    // while protect() throws.
    ASSERT_TRUE(QDir().mkpath(keyFile)); // a folder where the key should be
    Platform::SodiumDataProtection protection;
    EXPECT_FALSE(protection.keyNotice().isEmpty());
    EXPECT_THROW(protection.protect(QStringLiteral("secret")), Core::Failure);
    EXPECT_TRUE(QFileInfo(keyFile).isDir());
}
