// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ShownFailure.h"

#include <gtest/gtest.h>

#include "lang/LangFile.h"
#include "support/QtPrinters.h"

namespace {

Core::MessageLabels shipped(const QString &section)
{
    // Reads the language file that ships with the program, named by a build macro, and keeps the
    // labels of one section.
    return Lang::sectionMessages(Lang::LangFile({QStringLiteral(KESTRIVANE_SHIPPED_LANG_INI)}), section);
}

// Each recorded French message is checked three ways: English labels translate it, French labels
// leave it byte for byte, and empty labels leave it unchanged.
TEST(shownFailure, TheProgramsWordsAreShownInTheInterfaceLanguageAndFrenchStaysByteForByte)
{
    struct Case
    {
        QString recorded;
        QString english;
    };
    const Case cases[] = {
        {QStringLiteral("Sauvegarde arrêtée"), QStringLiteral("Backup stopped")},
        {QStringLiteral("Erreur inconnue"), QStringLiteral("Unknown error")},
        {QStringLiteral("Cible non présente /media/alice/CLE"),
         QStringLiteral("Target not present: /media/alice/CLE")},
        {QStringLiteral("Source non présente /home/alice/Mes documents"),
         QStringLiteral("Source not present: /home/alice/Mes documents")},
        {QStringLiteral("L'archive écrite ne se relit pas : la clé est peut-être défectueuse"),
         QStringLiteral("The archive just written does not read back: the stick may be faulty")},
        {QStringLiteral(
             "L'archive précédente doit être gardée comme version : elle n'est pas remplacée sur place"),
         QStringLiteral("The previous archive must be kept as a version: it is not replaced in place")},
        // The archive's name may hold " : "; the reason is what follows the last one.
        {QStringLiteral(
             "Impossible d'écrire l'archive /media/x/a : b.zip : Plus de place sur le périphérique"),
         QStringLiteral("Cannot write the archive /media/x/a : b.zip: No space left on the device")},
        // A reason of the system that has no label of its own stays as it is.
        {QStringLiteral("Impossible d'écrire l'archive /media/x/a.zip : Permission refusée"),
         QStringLiteral("Cannot write the archive /media/x/a.zip: Permission refusée")},
        // Texts that are not the program's own words stay as they are.
        {QStringLiteral("Sauvegarde arrêtée par %1"), QStringLiteral("Sauvegarde arrêtée par %1")},
        {QString(), QString()},
    };
    // Both sections come from the same shipped file, so a label missing from either one fails
    // here.
    const Core::MessageLabels english = shipped(QStringLiteral("ENGLISH"));
    const Core::MessageLabels french = shipped(QStringLiteral("FRENCH"));
    for (const Case &each : cases) {
        EXPECT_EQ(Backup::shownFailure(each.recorded, english), each.english);
        EXPECT_EQ(Backup::shownFailure(each.recorded, french), each.recorded);
        // An empty set of labels returns the recorded text unchanged.
        EXPECT_EQ(Backup::shownFailure(each.recorded, {}), each.recorded);
    }
    // The variable part after the fixed words, here the path, is carried over into the other
    // language.
    EXPECT_EQ(Backup::shownFailure(QStringLiteral("Cible non présente /media/x"),
                                   shipped(QStringLiteral("SPANISH"))),
              QStringLiteral("Destino no presente: /media/x"));
}

} // namespace
