// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Failure.h"
#include "support/QtPrinters.h"

// Section and key names match whatever their case. The value is all the text after the first "=",
// so "Sujet_qv=a=b" reads as "a=b".
TEST(IniFile, MatchesWithoutCaseAndTakesTheTextAfterTheFirstEquals)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("serie.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Form1]\r\nSmtp_qv=smtp.example.org\r\nSujet_qv=a=b\r\n[Form1ComboBox_1]\r\nL0=E:\r\n");
    file.close();

    Settings::IniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("FORM1"), QStringLiteral("smtp_QV"), QString()),
              QStringLiteral("smtp.example.org"));
    EXPECT_EQ(ini.readString(QStringLiteral("Form1"), QStringLiteral("Sujet_qv"), QString()),
              QStringLiteral("a=b"));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("form1combobox_1"), QStringLiteral("l0")));
    // A key that is absent gives back the default passed in.
    EXPECT_EQ(ini.readString(QStringLiteral("Form1"), QStringLiteral("absent"), QStringLiteral("x")),
              QStringLiteral("x"));

    // Changes reach the file with save(), all at once, and keep the other sections.
    ini.writeString(QStringLiteral("form1"), QStringLiteral("SMTP_QV"), QStringLiteral("mail.example.org"));
    ini.eraseSection(QStringLiteral("Form1ComboBox_1"));
    EXPECT_TRUE(Settings::IniFile(path).sectionExists(QStringLiteral("Form1ComboBox_1")));
    // save writes every pending change at once, and a fresh read shows both the new value and the
    // erased section gone.
    ini.save();
    Settings::IniFile again(path);
    EXPECT_EQ(again.readString(QStringLiteral("Form1"), QStringLiteral("Smtp_qv"), QString()),
              QStringLiteral("mail.example.org"));
    EXPECT_FALSE(again.sectionExists(QStringLiteral("Form1ComboBox_1")));
}

// The file never exists and is never saved, so these reads see only the values written in memory.
TEST(IniFile, ReadsIntegersAndFlagsAsWindowsDoes)
{
    QTemporaryDir dir;
    Settings::IniFile ini(dir.filePath(QStringLiteral("serie.ini")));
    const QString s = QStringLiteral("Form1");
    ini.writeString(s, QStringLiteral("a"), QStringLiteral("400"));
    ini.writeString(s, QStringLiteral("b"), QStringLiteral("abc"));
    ini.writeString(s, QStringLiteral("c"), QStringLiteral("0"));
    ini.writeString(s, QStringLiteral("d"), QStringLiteral("2"));
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("a"), 0), 400);
    // Text that is not a number gives the default for readInteger.
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("b"), 7), 7);
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("c"), true));
    // For readBool, "0" reads false and "2" reads true. For "abc" the default passed is true, so
    // that case cannot tell the default from any other rule.
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("d"), false));
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("b"), true));
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("missing"), true));
}

// The same content is written with CRLF, LF and CR line ends and must read alike each time.
TEST(IniFile, ReadsCrLfAndCrAlikeAndRaisesOnAFileItCannotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("serie.ini"));
    for (const QByteArray &end : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        QFile file(path);
        // Truncate makes each round replace the content of the one before.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Form1]" + end + "SpinEdit_1=20" + end + "[Form1ComboBox_1]" + end + "L0=E:" + end);
        file.close();
        Settings::IniFile ini(path);
        EXPECT_EQ(ini.readInteger(QStringLiteral("Form1"), QStringLiteral("SpinEdit_1"), 0), 20)
            << end.toHex().constData();
        EXPECT_EQ(ini.readString(QStringLiteral("Form1ComboBox_1"), QStringLiteral("L0"), QString()),
                  QStringLiteral("E:"))
            << end.toHex().constData();
    }

    // A folder by that name cannot be read as a file.
    const QString folder = dir.filePath(QStringLiteral("dossier.ini"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A folder cannot be read as a file, so the constructor throws Core::Failure.
    EXPECT_THROW(Settings::IniFile{folder}, Core::Failure);
    // IniFile::empty gives an instance with no sections for the same path without throwing.
    Settings::IniFile blank = Settings::IniFile::empty(folder);
    EXPECT_FALSE(blank.sectionExists(QStringLiteral("Form1")));
}
