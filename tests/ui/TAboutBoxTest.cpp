// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TAboutBox.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "support/RecordingShell.h"

namespace {

// The about box receives the recording shell and no parent. The shell is declared first, so it is
// built before the box and destroyed after it.
class TAboutBoxTest : public ::testing::Test
{
protected:
    RecordingShell shell;
    Ui::TAboutBox box{shell, nullptr};
};

TEST_F(TAboutBoxTest, ShowsTheProductAndOpensItsPage)
{
    box.showBox();
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.isModal());
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("À propos"));
    // The box has a fixed 468 by 353 size.
    EXPECT_EQ(box.size(), QSize(468, 353));
    EXPECT_TRUE(box.Comments->isReadOnly());
    EXPECT_TRUE(box.Comments->toPlainText().startsWith(
        QStringLiteral("Kestrivane est un logiciel de sauvegarde automatique")));
    EXPECT_EQ(box.LinkLabel->text(), QStringLiteral(KESTRIVANE_PRODUCT_PAGE_URL));
    EXPECT_EQ(box.Version->text(), QStringLiteral("Version " KESTRIVANE_PROJECT_VERSION));
    EXPECT_TRUE(box.Copyright->text().contains(QStringLiteral("GNU GPL version 3 ou ultérieure")));

    // A click on the link label hands the product page's address to the shell, which only records
    // it.
    QTest::mouseClick(box.LinkLabel, Qt::LeftButton);
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral(KESTRIVANE_PRODUCT_PAGE_URL)});

    // OK hides the non-modal box without destroying it.
    box.OKButton->click();
    EXPECT_FALSE(box.isVisible());
}

} // namespace
