// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "ConnectionPromptFixture.h"
#include "ui/EditorPage.h"
#include "ui/TForm2.h"
#include "ui/TaskPaneBar.h"

namespace {

// Pictures of the windows for a person to look at: only when KESTRIVANE_SCREENSHOTS names a folder
// (tools/screenshots.sh runs this under Xvfb, at twice the scale, in a dark theme).
using ScreenshotsTest = ConnectionPromptTest;

// The usual dark palette of the Fusion style.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2a, 0x2a, 0x2a);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    dark.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x25));
    dark.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Link, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return dark;
}

TEST_F(ScreenshotsTest, EveryPageThePromptAndTheHistoryWindow)
{
    const QString folder = qEnvironmentVariable("KESTRIVANE_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "pictures are taken only when asked for";
    QDir().mkpath(folder);
    if (qEnvironmentVariable("KESTRIVANE_SCREENSHOTS_THEME") == QLatin1String("fusion-dark")) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }
    const auto save = [&folder](QWidget *widget, const QString &name) {
        QTest::qWait(200);
        EXPECT_TRUE(widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    };

    Ui::TForm1 &w = startWithLines({scheduleLine(QStringLiteral("/home/a"), kStick)});
    w.Timer2->stop();
    w.ShowMainWindow();
    w.TabSheet2->JvXPBar4->setExpanded(true);
    // The pages a user sees, by their index in the page control.
    for (const int index : {0, 1, 2, 3, 5, 7, 8, 9}) {
        QWidget *page = w.PageControl1->widget(index);
        w.PageControl1->setCurrentWidget(page);
        save(&w, page->objectName());
    }

    arrive(kStick);
    ASSERT_TRUE(promptShown());
    save(&prompt(), QStringLiteral("prompt"));

    QFile log(dataFile(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("09:05:07; Sauvegarde terminée;/home/a;/media/alice/CLE USB;*.*;1;\r\n");
    log.close();
    w.Form2->showLogFile(log.fileName());
    save(w.Form2, QStringLiteral("history"));
}

} // namespace
