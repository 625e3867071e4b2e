#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/QtPrinters.h"
#include "settings/IniFile.h"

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
    EXPECT_EQ(ini.readString(QStringLiteral("Form1"), QStringLiteral("Sujet_qv"), QString()), QStringLiteral("a=b"));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("form1combobox_1"), QStringLiteral("l0")));
    EXPECT_EQ(ini.readString(QStringLiteral("Form1"), QStringLiteral("absent"), QStringLiteral("x")), QStringLiteral("x"));

    // Writes reach the file at once and keep the other sections.
    ini.writeString(QStringLiteral("form1"), QStringLiteral("SMTP_QV"), QStringLiteral("mail.example.org"));
    ini.eraseSection(QStringLiteral("Form1ComboBox_1"));
    Settings::IniFile again(path);
    EXPECT_EQ(again.readString(QStringLiteral("Form1"), QStringLiteral("Smtp_qv"), QString()),
              QStringLiteral("mail.example.org"));
    EXPECT_FALSE(again.sectionExists(QStringLiteral("Form1ComboBox_1")));
}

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
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("b"), 7), 7);
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("c"), true));
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("d"), false));
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("b"), true));
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("missing"), true));
}
