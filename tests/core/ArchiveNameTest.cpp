// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ArchiveName.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

using namespace Core;

// The expected names show that each slash and blank becomes an underscore and ".zip" is added. A
// drive's colon and backslash together give a single underscore ("D:\" gives "D_"), while a
// network path's doubled slash gives two.
TEST(ZipArchiveName, MadeFromTheSourcePath)
{
    EXPECT_EQ(ZipArchiveName(QStringLiteral("/home/alice/Mes documents")),
              QStringLiteral("_home_alice_Mes_documents.zip"));
    EXPECT_EQ(ZipArchiveName(QStringLiteral("C:\\Mes documents\\Travail")),
              QStringLiteral("C_Mes_documents_Travail.zip"));
    EXPECT_EQ(ZipArchiveName(QStringLiteral("D:\\")), QStringLiteral("D_.zip"));
    EXPECT_EQ(ZipArchiveName(QStringLiteral("//serveur/partage")), QStringLiteral("__serveur_partage.zip"));
    // archivePathIn puts the name from the source path inside the destination folder, joined by
    // one slash.
    EXPECT_EQ(archivePathIn(QStringLiteral("/media/cle"), QStringLiteral("/home/alice/Mes documents")),
              QStringLiteral("/media/cle/_home_alice_Mes_documents.zip"));
}

TEST(withoutDotComponents, ResolvesDotsAndKeepsOtherPathsAsTheyAre)
{
    // These rows fix the edge cases: "..x" is an ordinary name and not a parent step, a trailing
    // slash is kept, and the leading double slash of a network path is not merged into one.
    const QList<std::pair<QString, QString>> table = {
        {QStringLiteral("/home/alice/./docs/../Mes documents"), QStringLiteral("/home/alice/Mes documents")},
        {QStringLiteral("/home/alice/docs/.."), QStringLiteral("/home/alice")},
        {QStringLiteral("/media/cle/./"), QStringLiteral("/media/cle/")},
        {QStringLiteral("/home/alice/.config/..x"), QStringLiteral("/home/alice/.config/..x")},
        {QStringLiteral("/media/cle/"), QStringLiteral("/media/cle/")},
        {QStringLiteral("//serveur/partage/./a"), QStringLiteral("//serveur/partage/a")},
    };
    for (const auto &[path, clean] : table)
        EXPECT_EQ(withoutDotComponents(path), clean) << qPrintable(path);
    // Dot components are resolved before the name is made, so "./x/.." leaves no trace and gives
    // the same archive as the plain path.
    EXPECT_EQ(ZipArchiveName(QStringLiteral("/home/alice/./x/../Mes documents")),
              QStringLiteral("_home_alice_Mes_documents.zip"));
}
