// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveReader.h"

#include <ctime>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "archive/ArchiveEntry.h"
#include "restore/Restorer.h"
#include "support/QtPrinters.h"
#include "support/RawNames.h"

using Archive::ArchiveEntry;
using Archive::ArchiveReader;

namespace {

// Python's zipfile writes the archive; a patch then breaks its directory as
// a hostile archive would. sys.argv[1]: the archive to write.
const QString kMakeArchive = QStringLiteral(R"(
import struct, sys, warnings, zipfile
warnings.simplefilter('ignore')
path, case = sys.argv[1], sys.argv[2]
names = {'climbs': '../evil.txt', 'climbs-deep': 'a/b/../../../evil.txt', 'absolute': '/tmp/evil.txt',
         'empty-part': 'a//evil.txt', 'dot': './evil.txt', 'duplicate': 'sain.txt'}
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('sain.txt', b'bon contenu ' * 100)
    z.writestr(names.get(case, 'second.txt'), b'contenu mauvais ' * 100)
data = bytearray(open(path, 'rb').read())
end = data.rfind(b'PK\x05\x06')
directory = struct.unpack('<I', data[end + 16:end + 20])[0]
second = data.find(b'PK\x01\x02', directory + 46)
if case == 'overlap':      # the second entry's data starts inside the first's
    struct.pack_into('<I', data, second + 42, 10)
elif case == 'outside':    # its data would run past the directory
    struct.pack_into('<I', data, second + 20, 0x7fffffff)
elif case == 'link':       # a symbolic link made on Unix
    struct.pack_into('<H', data, second + 4, 3 << 8 | 20)
    struct.pack_into('<I', data, second + 38, 0o120777 << 16)
open(path, 'wb').write(data)
)");

} // namespace

// The DOS date and time fields are converted as local time, checked against mktime for the same
// fields.
TEST(ArchiveReader, ADosDateIsTheLocalTimeItNames)
{
    struct Case
    {
        int year, month, day, hour, minute, second;
    };
    // Within one hour, across a day, a summer time change in Europe, and seconds past the last even one.
    const Case cases[] = {{2026, 12, 17, 9, 5, 42},  {2026, 12, 17, 9, 59, 58}, {2026, 12, 18, 0, 0, 0},
                          {2026, 3, 29, 3, 30, 10},  {2026, 10, 25, 2, 15, 0},  {1980, 1, 1, 0, 0, 0},
                          {2107, 12, 31, 23, 59, 58}};
    for (const Case &c : cases) {
        // Packs the year offset into bits 25 and up, then month at 21, day at 16, hour at 11,
        // minute at 5, and half the seconds in the low five bits; for example, 43 seconds is
        // stored as 21 and read back as 42.
        const quint32 dos = quint32(c.year - 1980) << 25 | quint32(c.month) << 21 | quint32(c.day) << 16 |
                            quint32(c.hour) << 11 | quint32(c.minute) << 5 | quint32(c.second / 2);
        struct tm parts = {};
        parts.tm_year = c.year - 1900;
        parts.tm_mon = c.month - 1;
        parts.tm_mday = c.day;
        parts.tm_hour = c.hour;
        parts.tm_min = c.minute;
        // Rounded down to an even second, to match the two-second precision of the field.
        parts.tm_sec = c.second / 2 * 2;
        // -1 lets mktime decide whether summer time applies, as it must for the hours near a
        // change.
        parts.tm_isdst = -1;
        // Twice: computed, then from what was kept of its hour.
        for (int pass = 0; pass < 2; ++pass)
            EXPECT_EQ(Archive::dosDateTimeToEpoch(dos), qint64(::mktime(&parts))) << c.year << '-' << c.month;
    }
}

// Each damaged or hostile archive is built, opened, and restored into a nested destination; the
// bad entry must be refused by name and nothing may be written outside.
TEST(ArchiveReader, RefusesEachUntrustedEntryByNameAndRestoresNothingOutsideTheDestination)
{
    struct Case
    {
        const char *name;
        const char *message; // the refused entry's message starts with its name
    };
    // Each name selects a rename or a byte patch in kMakeArchive; each message is the text
    // expected for the refused entry.
    const QList<Case> cases = {
        {"climbs", "../evil.txt : « .. » sortirait du dossier de destination"},
        {"climbs-deep", "a/b/../../../evil.txt : « .. » sortirait du dossier de destination"},
        {"absolute", "/tmp/evil.txt : chemin absolu"},
        {"empty-part", "a//evil.txt : nom qui n'est pas un chemin valable"},
        {"dot", "./evil.txt : nom qui n'est pas un chemin valable"},
        {"overlap", "second.txt : ses données chevauchent une autre entrée"},
        {"outside", "second.txt : ses données sont hors de l'archive"},
        {"link", "second.txt : ni fichier ni dossier"},
        {"duplicate", "sain.txt : figure plusieurs fois dans l'archive"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("mauvaise.zip"));
        // runPython's output starts with "failed" when the script could not run.
        ASSERT_FALSE(
            RawNames::runPython(kMakeArchive, {archive, QString::fromLatin1(c.name)}).startsWith("failed"));
        ArchiveReader reader(archive);
        // Opening still succeeds; bad entries are listed in refusals() rather than failing the
        // whole archive.
        ASSERT_TRUE(reader.open()) << qPrintable(reader.errorString());
        QStringList refusals;
        // refusals() yields an index and a message for each refused entry; only the messages are
        // compared.
        for (const auto &[index, message] : reader.refusals())
            refusals << message;
        // An overlap refuses both entries; the sound one is refused too, as its data cannot be trusted.
        EXPECT_TRUE(refusals.contains(QString::fromUtf8(c.message))) << qPrintable(refusals.join('\n'));

        // Two levels deep, so a climbing name that escaped would land beside dest; for example,
        // "../evil.txt" would become a/b/evil.txt, which the a/b listing below would catch.
        const QString destination = dir.filePath(QStringLiteral("a/b/dest"));
        Restore::Restorer restorer(reader, destination);
        // The restore runs despite the refusals and reports each one among its failures.
        const Restore::RestoreSummary summary = restorer.run();
        EXPECT_TRUE(summary.failures.contains(QString::fromUtf8(c.message)));
        // Nothing beside the archive and the destination's own folders, nothing in /tmp.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList({QStringLiteral("a"), QStringLiteral("mauvaise.zip")}));
        EXPECT_EQ(
            QDir(dir.filePath(QStringLiteral("a/b"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("dest")});
        // The absolute name must not have been written where it points.
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/evil.txt")));
    }
}

// A cut archive and a file that is no archive at all each fail to open, with a message of their
// own.
TEST(ArchiveReader, NamesTheDamageOfAFileThatIsNoArchiveOrHasLostItsEnd)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("coupee.zip"));
    ASSERT_FALSE(RawNames::runPython(kMakeArchive, {archive, QStringLiteral("sound")}).startsWith("failed"));
    QFile file(archive);
    ASSERT_TRUE(file.resize(45)); // inside the first entry's data, after its 38 bytes of header and name
    ArchiveReader cut(archive);
    EXPECT_FALSE(cut.open());
    // The message names both the damage to the archive and the entry whose data is cut.
    EXPECT_EQ(cut.errorString(), archive + QStringLiteral(" : archive tronquée, sain.txt : coupée"));

    const QString text = dir.filePath(QStringLiteral("texte.zip"));
    // The same QFile is renamed and rewritten as plain text, so the second reader sees a file that
    // has no ZIP structure at all.
    ASSERT_TRUE(file.rename(text));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("pas une archive");
    file.close();
    ArchiveReader notZip(text);
    EXPECT_FALSE(notZip.open());
    EXPECT_EQ(notZip.errorString(), text + QStringLiteral(" n'est pas une archive ZIP"));
}

// A plain pattern matches the entry it names or anything below it, with leading and trailing
// slashes ignored, while part of a name is not enough; a pattern with * matches a file name deep
// inside folders.
TEST(Restore, OnlyPatternSelectsAnEntryOrEverythingInAFolder)
{
    using Restore::matchesOnly;
    EXPECT_TRUE(matchesOnly("home/alice/Documents", "home/alice/Documents/lettre.odt"));
    EXPECT_TRUE(matchesOnly("/home/alice/Documents/", "home/alice/Documents/a/b.txt"));
    EXPECT_TRUE(matchesOnly("*.odt", "home/alice/Documents/lettre.odt"));
    EXPECT_FALSE(matchesOnly("home/alice/Doc", "home/alice/Documents/lettre.odt"));
    EXPECT_FALSE(matchesOnly("*.odt", "home/alice/Documents/lettre.txt"));
}
