// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "devices/DeviceList.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "devices/ConnectionPrompt.h"
#include "support/QtPrinters.h"

using Devices::DeviceList;

namespace {

// The prompt entry is compared as exact text; the sort below places it by its first letter among
// the device entries.
const QString kPlaceholder = QStringLiteral("Choisir votre clé USB, disque USB ect....");

} // namespace

TEST(DeviceList, EntriesInTheirThreeForms)
{
    Platform::VolumeArrival arrival;
    arrival.designation = QStringLiteral("/media/alice/CLE\\040USB");
    arrival.hasInformation = true;
    arrival.label = QStringLiteral("CLE USB");
    arrival.serial = 402;
    // The full form joins the designation, the label and the serial with " - ".
    EXPECT_EQ(DeviceList::DeviceEntry(arrival), QStringLiteral("/media/alice/CLE\\040USB - CLE USB - 402"));
    arrival.label.clear();
    arrival.serial = 4294967295u;
    // An empty label leaves two blanks between the dashes, and the serial prints as unsigned, so
    // 4294967295 stays positive.
    EXPECT_EQ(DeviceList::DeviceEntry(arrival), QStringLiteral("/media/alice/CLE\\040USB -  - 4294967295"));
    arrival.hasInformation = false;
    // Without volume information, only the designation followed by " - " remains.
    EXPECT_EQ(DeviceList::DeviceEntry(arrival), QStringLiteral("/media/alice/CLE\\040USB - "));
}

TEST(DeviceList, DeleteDoubletsSortsWithoutCaseAndKeepsOneOfEach)
{
    // The user's locale orders accented letters with their base letter.
    const QLocale previous;
    // The sort follows the default locale, so it is set here to French and restored at the end so
    // other tests are not affected.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QStringList sorted = DeviceList::DeleteDoublets(
        {QStringLiteral("D: - Y - 2"), kPlaceholder, QStringLiteral("b: - x - 1"),
         QStringLiteral("B: - X - 1"), QStringLiteral("/media/z - Z - 3"), QStringLiteral("/media/Z - z - 3"),
         QStringLiteral("/media/é - E - 4"), QStringLiteral("/media/f - F - 5")});
    // Comparison ignores case, so "b:"/"B:" and "/media/z"/"/media/Z" count as doublets, and the
    // one listed first in the input is kept. "/" sorts before letters, é sorts with e before f,
    // and the "Choisir" prompt falls between b: and D:.
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("/media/é - E - 4"), QStringLiteral("/media/f - F - 5"),
                                   QStringLiteral("/media/z - Z - 3"), QStringLiteral("b: - x - 1"),
                                   kPlaceholder, QStringLiteral("D: - Y - 2")}));
    QLocale::setDefault(previous);
}

TEST(ConnectionPrompt, OfferedRequestOfABackupLine)
{
    const auto offered = [](const char *line) {
        return Devices::ConnectionPrompt::offeredRequest(
                   Schedule::ScheduleLine::fromText(QString::fromUtf8(line)))
            .toText();
    };
    // When the destination is a device entry, the offered request takes that entry's mount point
    // with \040 turned into a blank, and adds the entry itself as a fifth field.
    EXPECT_EQ(offered("0|0|0|0|0|0|0|0|0|/home/a b|*.doc|/media/x\\040y - X Y - 9|1|"),
              QStringLiteral("/home/a b|/media/x y|*.doc|1|/media/x\\040y - X Y - 9"));
    // A plain folder destination gives four fields and no device entry.
    EXPECT_EQ(offered("0|0|0|0|0|0|0|0|0|/src|*.*|/dest dir|0|"), QStringLiteral("/src|/dest dir|*.*|0"));
}
