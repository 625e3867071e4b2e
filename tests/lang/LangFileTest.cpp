// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "lang/LangFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

namespace {

// Writes the bytes as given, so CRLF line ends and single-byte text reach the reader untouched;
// the QFile closes and flushes when it leaves scope, before any reader opens the path. A failed
// open only returns from this helper, so the calling test goes on and fails at its own checks.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The user file is listed before the shipped one, so a key found in both reads from the user file;
// sections and keys match whatever their case, as "French" with "LABEL43" finds "[french]" and
// "label43".
TEST(LangFile, FindsSectionsAndKeysWithoutCaseAndPrefersTheFirstFile)
{
    QTemporaryDir dir;
    const QString user = dir.filePath(QStringLiteral("user.ini"));
    const QString shipped = dir.filePath(QStringLiteral("shipped.ini"));
    // The shipped file in Windows-1252, as a Windows translator leaves it.
    writeFile(shipped, "[FRENCH]\r\nLabel43=Sauvegarde de\r\nLabel34=\xe0 \r\nLabel1=Minutes\r\n"
                       "[ENGLISH]\r\nLabel43=Backup of\r\n");
    // Label1 is present here but empty, so it does not hide the shipped "Minutes"; Label34 is
    // absent here altogether.
    writeFile(user, "[french]\r\nlabel43=Copie de\r\nLabel1=\r\n");
    const Lang::LangFile file({user, shipped});

    EXPECT_EQ(file.value(QStringLiteral("French"), QStringLiteral("LABEL43")), QStringLiteral("Copie de"));
    // Keys the translator's copy lacks or leaves empty come from the shipped file, blanks kept.
    EXPECT_EQ(file.value(QStringLiteral("FRENCH"), QStringLiteral("Label34")), QString::fromUtf8("à "));
    EXPECT_EQ(file.value(QStringLiteral("FRENCH"), QStringLiteral("Label1")), QStringLiteral("Minutes"));
    EXPECT_EQ(file.value(QStringLiteral("english"), QStringLiteral("label43")), QStringLiteral("Backup of"));
    // A section found in neither file gives an empty string rather than an error, and hasSection
    // reports it absent.
    EXPECT_TRUE(file.value(QStringLiteral("SPANISH"), QStringLiteral("Label43")).isEmpty());
    EXPECT_TRUE(file.hasSection(QStringLiteral("english")));
    EXPECT_FALSE(file.hasSection(QStringLiteral("SPANISH")));

    // A list naming only a nonexistent file behaves as an empty file.
    const Lang::LangFile missing({dir.filePath(QStringLiteral("absent.ini"))});
    EXPECT_TRUE(missing.value(QStringLiteral("FRENCH"), QStringLiteral("Label43")).isEmpty());
    EXPECT_FALSE(missing.hasSection(QStringLiteral("FRENCH")));
}

TEST(LangFile, ReadsAFileOnceAndAgainWhenItIsEdited)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang.ini"));
    writeFile(path, "[FRENCH]\r\nLabel1=Minutes\r\n");
    const Lang::LangFile file({path});
    // A copy, as message labels hold one, sees the same file.
    const Lang::LangFile copy = file;
    EXPECT_EQ(file.value(QStringLiteral("FRENCH"), QStringLiteral("Label1")), QStringLiteral("Minutes"));

    // The first read already happened, so the copy's new value shows that lookups follow the
    // file's current contents rather than a snapshot.
    writeFile(path, "[FRENCH]\r\nLabel1=Heures et minutes\r\n");
    EXPECT_EQ(copy.value(QStringLiteral("FRENCH"), QStringLiteral("Label1")),
              QStringLiteral("Heures et minutes"));
    ASSERT_TRUE(QFile::remove(path));
    // Once the file is gone, the value read earlier is not served either.
    EXPECT_TRUE(file.value(QStringLiteral("FRENCH"), QStringLiteral("Label1")).isEmpty());
}

// A non-empty argument is returned as typed, so "french" stays lowercase; failing that, the
// remembered name; failing that, the desktop language whatever its country, with English and
// Spanish mapping to their sections and any other language, the C locale included, to FRENCH.
TEST(LangFile, ChoosesTheArgumentThenTheLastChoiceThenTheDesktopLanguage)
{
    struct Case
    {
        const char *argument;
        const char *remembered;
        QLocale desktop;
        const char *expected;
    };
    const Case cases[] = {
        {"french", "ENGLISH", QLocale(QLocale::Spanish), "french"},
        {"", "SPANISH", QLocale(QLocale::English), "SPANISH"},
        {"", "", QLocale(QLocale::English, QLocale::UnitedKingdom), "ENGLISH"},
        {"", "", QLocale(QLocale::Spanish, QLocale::Mexico), "SPANISH"},
        {"", "", QLocale(QLocale::French, QLocale::Canada), "FRENCH"},
        {"", "", QLocale(QLocale::German), "FRENCH"},
        {"", "", QLocale::c(), "FRENCH"},
    };
    // The streamed inputs identify the failing row, since one loop covers all seven.
    for (const Case &c : cases)
        EXPECT_EQ(Lang::chooseLanguage(QString::fromLatin1(c.argument), QString::fromLatin1(c.remembered),
                                       c.desktop),
                  QString::fromLatin1(c.expected))
            << c.argument << "/" << c.remembered << "/" << c.desktop.name().toStdString();
}

} // namespace
