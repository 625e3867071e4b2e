// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/ShownRows.h"

#include <gtest/gtest.h>

#include <QHash>

#include "support/QtPrinters.h"

namespace {

// The labels of an English interface.
Core::MessageLabels english()
{
    // Labels keyed by name; a name that is not listed gives an empty string through QHash::value.
    static const QHash<QString, QString> captions{
        {"rowYes", "yes"},
        {"rowNo", "no"},
        {"rowStopped", "Backup stopped"},
        {"rowTargetMissing", "Target not present: %1"},
        {"rowHostNotConnected", "Network computer not connected: %1"},
        {"rowError", "Error"},
        {"rowFileError", "File error"},
    };
    // The lambda reads the static table without capturing it, so it stays valid after english()
    // returns.
    return Core::MessageLabels([](const QString &name) { return captions.value(name); });
}

TEST(ShownRows, TheProgramsOwnWordsAreShownInTheInterfaceLanguage)
{
    // Only the program's own words change: "oui" and "non" in the fifth field (the same words in
    // paths or the fourth field stay), the missing-target and disconnected-host messages with
    // their target kept, the markers after the time, and the stopped-backup text; free text such
    // as "Plus de place" stays as recorded.
    const struct
    {
        QStringList recorded;
        QStringList english;
    } cases[] = {
        {{"10:00:00", "/home/a", "/media/b/_home_a.zip", "*.*", "oui"},
         {"10:00:00", "/home/a", "/media/b/_home_a.zip", "*.*", "yes"}},
        {{"10:00:00", "/home/non", "/media/oui", "non", "non"},
         {"10:00:00", "/home/non", "/media/oui", "non", "no"}},
        {{"10:05:00", "/src", QString::fromUtf8("Cible non présente  /cle")},
         {"10:05:00", "/src", "Target not present: /cle"}},
        {{"10:05:00", "/src", QString::fromUtf8("Ordinateur Réseau non connecté...//nas/x")},
         {"10:05:00", "/src", "Network computer not connected: //nas/x"}},
        {{"10:06:00 Erreur", QString::fromUtf8("Sauvegarde arrêtée"), QString::fromUtf8("Plus de place")},
         {"10:06:00 Error", "Backup stopped", QString::fromUtf8("Plus de place")}},
        {{"10:07:00 Erreur F ", "src/a.doc"}, {"10:07:00 File error", "src/a.doc"}},
    };
    for (const auto &each : cases) {
        EXPECT_EQ(Journal::shownFields(each.recorded, english()), each.english);
        // In French a row reads exactly as it was recorded.
        EXPECT_EQ(Journal::shownFields(each.recorded, Core::MessageLabels()), each.recorded);
    }
}

} // namespace
