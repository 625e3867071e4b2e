// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/LogLineReader.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

using namespace Journal;

namespace {

// One case of the table: a label for failure messages, the raw bytes of the line, the expected
// image and the expected fields.
struct LineCase
{
    const char *what;
    QByteArray bytes;
    int image;
    QStringList fields;
};

} // namespace

TEST(readLogLine, EachKindAndEachShapeOfLine)
{
    // A run of 1 MiB of 'x' checks that a long field is kept whole.
    const QString megabyte(1 << 20, QLatin1Char('x'));
    // A line splits on ';' into exactly six fields: missing ones are empty, fields past the sixth
    // are dropped, and text after the last ';' is still a field. The image depends on the first
    // field alone, wherever the marker sits in it. Bytes that are not valid UTF-8, including a
    // sequence cut off at the end, are read as Windows-1252, and NUL bytes stay in the text.
    const QList<LineCase> table = {
        {"backup done",
         "10:02:33;/src;/cle/_src.zip;*.*;oui;",
         LogImage::Backup,
         {"10:02:33", "/src", "/cle/_src.zip", "*.*", "oui", ""}},
        {"job error",
         "10:02:33 Erreur;/src;Cible non présente  /cle;;;",
         LogImage::Error,
         {"10:02:33 Erreur", "/src", "Cible non présente  /cle", "", "", ""}},
        {"file error keeps its marker",
         "10:02:33 Erreur F ;src/a.doc;Erreur à l'ouverture : ;;;",
         LogImage::FileError,
         {"10:02:33 Erreur F ", "src/a.doc", "Erreur à l'ouverture : ", "", "", ""}},
        {"stopped keeps its marker",
         "10:02:33 Arrêt;/src;/cle/_src.zip;*.*;oui;",
         LogImage::Stopped,
         {"10:02:33 Arrêt", "/src", "/cle/_src.zip", "*.*", "oui", ""}},
        {"hidden files left out: a sixth field",
         "10:02:33;/src;/cle/_src.zip;*.*;oui;Fichiers cachés laissés de côté : 2;",
         LogImage::Backup,
         {"10:02:33", "/src", "/cle/_src.zip", "*.*", "oui", "Fichiers cachés laissés de côté : 2"}},
        {"two patterns shift the subfolder word out",
         "10:02:33;/src;/cle/a.zip;*.doc;*.xls;non;",
         LogImage::Backup,
         {"10:02:33", "/src", "/cle/a.zip", "*.doc", "*.xls", "non"}},
        {"no separator at all",
         "une ligne sans séparateur",
         LogImage::Backup,
         {"une ligne sans séparateur", "", "", "", "", ""}},
        {"empty line", "", LogImage::Backup, {"", "", "", "", "", ""}},
        {"ten separators", "1;2;3;4;5;6;7;8;9;10;", LogImage::Backup, {"1", "2", "3", "4", "5", "6"}},
        {"text after the last separator", "a;b;c", LogImage::Backup, {"a", "b", "c", "", "", ""}},
        {"only separators", ";;;;;;;;", LogImage::Backup, {"", "", "", "", "", ""}},
        {"NUL bytes stay",
         QByteArray("a\0b;c\0;", 7),
         LogImage::Backup,
         {QString::fromUtf8("a\0b", 3), QString::fromUtf8("c\0", 2), "", "", "", ""}},
        {"Windows-1252",
         "10:00:00 Erreur;caf\xe9;\x80 5;",
         LogImage::Error,
         {"10:00:00 Erreur", "café", "€ 5", "", "", ""}},
        {"UTF-8 cut short", "fin \xc3", LogImage::Backup, {"fin Ã", "", "", "", "", ""}},
        {"marker anywhere in the first field",
         "xx Erreur F yy;z",
         LogImage::FileError,
         {"xx Erreur F yy", "z", "", "", "", ""}},
        {"marker outside the first field",
         "10:00:00;Erreur F;",
         LogImage::Backup,
         {"10:00:00", "Erreur F", "", "", "", ""}},
        {"a megabyte in one field",
         megabyte.toLatin1() + ";b;",
         LogImage::Backup,
         {megabyte, "b", "", "", "", ""}},
        {"a megabyte of separators", QByteArray(1 << 20, ';'), LogImage::Backup, {"", "", "", "", "", ""}},
    };
    for (const LineCase &line : table) {
        // The bytes passed in hold no line end, and each case checks the image and the fields
        // together.
        const LogRow row = readLogLine(line.bytes);
        EXPECT_EQ(row.image, line.image) << line.what;
        EXPECT_EQ(row.fields, line.fields) << line.what;
    }
}

TEST(readLogLine, AnyBytesGiveEveryField)
{
    // Every byte value, in runs that cut UTF-8 sequences anywhere.
    QByteArray bytes;
    // Multiplying by 7, which shares no factor with 256, visits every byte value once in each run
    // of 256, over three runs.
    for (int i = 0; i < 256 * 3; ++i)
        bytes.append(char((i * 7) % 256));
    // Slices of up to 53 bytes start every 37 bytes and overlap, so cuts fall at many offsets
    // inside multi-byte sequences; the last slice is shortened to what remains, for example start
    // 740 gives 28 bytes out of 768.
    for (qsizetype start = 0; start < bytes.size(); start += 37) {
        const LogRow row =
            readLogLine(QByteArrayView(bytes).sliced(start, std::min<qsizetype>(53, bytes.size() - start)));
        // Whatever the bytes, the row has LogRow::kFields fields.
        EXPECT_EQ(row.fields.size(), LogRow::kFields);
    }
}
