#include <gtest/gtest.h>

#include <QFile>

#include "platform/SodiumDataProtection.h"
#include "support/TempHome.h"

TEST(DataProtection, RoundTripsUnderAPrivateKey)
{
    TempHome home;
    Platform::SodiumDataProtection protection;
    const QString secret = QStringLiteral("mot de passe é\\x");
    const QString stored = protection.protect(secret);

    EXPECT_TRUE(Platform::DataProtection::isProtected(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("passe")));
    EXPECT_FALSE(stored.contains(QLatin1Char('\\')) || stored.contains(QLatin1Char('\r')) || stored.contains(QLatin1Char('\n')));
    EXPECT_NE(protection.protect(secret), stored); // a fresh nonce each time

    // A new instance reads the same key file, created mode 0600.
    Platform::SodiumDataProtection again;
    EXPECT_EQ(again.unprotect(stored), secret);
    const QString keyFile = Platform::SodiumDataProtection::defaultKeyFile();
    EXPECT_TRUE(keyFile.startsWith(home.path()));
    EXPECT_EQ(QFile::permissions(keyFile),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    EXPECT_FALSE(again.unprotect(QStringLiteral("secret en clair")).has_value());
    EXPECT_FALSE(again.unprotect(Platform::DataProtection::marker() + QStringLiteral("AAAA")).has_value());
}

TEST(DataProtection, AnotherUsersKeyDoesNotOpenIt)
{
    QString stored;
    {
        TempHome home;
        stored = Platform::SodiumDataProtection().protect(QStringLiteral("secret"));
    }
    TempHome other;
    EXPECT_FALSE(Platform::SodiumDataProtection().unprotect(stored).has_value());
}
