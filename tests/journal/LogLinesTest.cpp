// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/LogLines.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/Failure.h"
#include "journal/LogFile.h"
#include "platform/DataFolder.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

using namespace Journal;

namespace {

// A fixed time, so each expected line starts with 09:05:07.
const QTime kTime(9, 5, 7);

// Reads a whole file; a file that cannot be opened gives an empty byte array, which then fails the
// comparison.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(LogLines, EachKindByteForByte)
{
    const QString source = QStringLiteral("/home/alice/Mes documents");
    const QString target = QStringLiteral("/media/alice/CLE");
    // Each pair compares a built line with its exact text: job errors put "Erreur" after the time,
    // file errors "Erreur F " and a done backup nothing, and with one pattern every kind ends in
    // ';' with five separators in all.
    const QList<std::pair<QString, QString>> table = {
        {LogLines::backupDone(kTime, source, target + "/_home_alice_Mes_documents.zip", "*.*", true),
         "09:05:07;/home/alice/Mes documents;/media/alice/CLE/_home_alice_Mes_documents.zip;*.*;oui;"},
        // Two patterns: the ";" between them adds a field.
        {LogLines::backupDone(kTime, source, target + "/a.zip", "*.doc;*.xls", false),
         "09:05:07;/home/alice/Mes documents;/media/alice/CLE/a.zip;*.doc;*.xls;non;"},
        {LogLines::targetMissing(kTime, source, target),
         "09:05:07 Erreur;/home/alice/Mes documents;Cible non présente  /media/alice/CLE;;;"},
        {LogLines::sourceMissing(kTime, source, target),
         "09:05:07 Erreur;Source non présente /home/alice/Mes documents;/media/alice/CLE;;;"},
        {LogLines::networkHostNotConnected(kTime, source, target),
         "09:05:07 Erreur;/home/alice/Mes documents;Ordinateur Réseau non connecté...  /media/alice/CLE;;;"},
        {LogLines::fileError(kTime, "home/alice/Mes documents/lettre.doc", "Erreur à l'ouverture"),
         "09:05:07 Erreur F ;home/alice/Mes documents/lettre.doc;Erreur à l'ouverture : ;;;"},
        {LogLines::errorWithItem(kTime, "Cannot update an existing spanned disk set",
                                 "Compression de : a.txt"),
         "09:05:07 Erreur F ;Cannot update an existing spanned disk set;Compression de : a.txt;;;"},
        {LogLines::error(kTime, "Modification et analyse impossible"),
         "09:05:07 Erreur;Modification et analyse impossible;;;;"},
        // A ";" or a line end inside a text is written so the line keeps its fields and stays one line.
        {LogLines::error(kTime, "Échec; voir\r\nla suite"),
         "09:05:07 Erreur;Échec\\073 voir\\015\\012la suite;;;;"},
        {LogLines::fileError(kTime, "a;b.doc", "refusé;"),
         "09:05:07 Erreur F ;a\\073b.doc;refusé\\073 : ;;;"},
    };
    for (const auto &[line, expected] : table)
        EXPECT_EQ(line.toStdString(), expected.toStdString());
    // The patterns keep their ';' unescaped, unlike messages and names, so two patterns give six
    // separators where one gives five.
    EXPECT_EQ(LogLines::backupDone(kTime, source, "a", "*.doc;*.xls", true).count(QLatin1Char(';')), 6);
    EXPECT_EQ(LogLines::backupDone(kTime, source, "a", "*.doc", true).count(QLatin1Char(';')), 5);
}

TEST(WriteLogLine, AppendsToTheFileOfTheDayWithCrLf)
{
    // Logs land in the TempHome data folder, which must exist before anything is written, as the
    // next test shows.
    TempHome home;
    ASSERT_TRUE(Platform::ensureDataFolder());
    // One second either side of midnight picks two daily files, each named yyyyMMdd.log after the
    // date of the time given.
    const QDateTime beforeMidnight(QDate(2024, 3, 15), QTime(23, 59, 59));
    const QDateTime afterMidnight(QDate(2024, 3, 16), QTime(0, 0, 1));
    WriteLogLine(QStringLiteral("un;é;"), beforeMidnight);
    WriteLogLine(QStringLiteral("deux;"), beforeMidnight);
    WriteLogLine(QStringLiteral("trois;"), afterMidnight);
    // Lines are written as UTF-8 with CRLF, so é takes two bytes, and a second write to the same
    // day's file appends rather than replaces.
    EXPECT_EQ(bytesOf(home.dataFolder() + QStringLiteral("/20240315.log")),
              QByteArray("un;\xC3\xA9;\r\ndeux;\r\n"));
    EXPECT_EQ(bytesOf(home.dataFolder() + QStringLiteral("/20240316.log")), QByteArray("trois;\r\n"));
    EXPECT_EQ(logFilePath(QDate(2024, 3, 15)), home.dataFolder() + QStringLiteral("/20240315.log"));
}

TEST(WriteLogLine, AFileThatCannotBeWrittenRaises)
{
    // Without the data folder the log cannot be opened, and WriteLogLine throws rather than
    // dropping the line.
    TempHome home; // no data folder
    EXPECT_THROW(WriteLogLine(QStringLiteral("perdu;")), Core::Failure);
}
