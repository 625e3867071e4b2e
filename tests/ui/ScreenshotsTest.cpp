// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "ConnectionPromptFixture.h"
#include "support/RawNames.h"
#include "ui/EditorPage.h"
#include "ui/HeaderToolbar.h"
#include "ui/TForm2.h"
#include "ui/TaskPaneBar.h"
#include "ui/restore/RestorePage.h"

namespace {

// Pictures of the windows for a person to look at: only when KESTRIVANE_SCREENSHOTS names a folder
// (tools/screenshots.sh runs this under Xvfb, at twice the scale, in a dark theme).
using ScreenshotsTest = ConnectionPromptTest;

// The usual dark palette of the Fusion style.
QPalette darkPalette()
{
    // Each setColor without a colour group sets that role for every group (active, inactive and
    // disabled). The window grey 0x35 is reused for AlternateBase and Button, so list stripes and
    // buttons blend with the window background.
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
    // Only these three text roles get a separate disabled colour. Every other disabled role keeps
    // the value set above for all groups.
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return dark;
}

TEST_F(ScreenshotsTest, EveryPageThePromptAndTheHistoryWindow)
{
    // An unset or empty variable skips the test, so ordinary test runs write no pictures.
    const QString folder = qEnvironmentVariable("KESTRIVANE_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "pictures are taken only when asked for";
    // mkpath also makes any missing parents, and its result is not checked. A folder that cannot
    // be made shows up later as a failed save inside the EXPECT_TRUE of the lambda below.
    QDir().mkpath(folder);
    // Only the exact value "fusion-dark" changes the look. Style and palette are set
    // application-wide before the pages are shown, so every widget grabbed below uses them.
    if (qEnvironmentVariable("KESTRIVANE_SCREENSHOTS_THEME") == QLatin1String("fusion-dark")) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }
    // The 200 ms wait lets pending layout and paint events run before grab() renders the widget.
    // The file becomes folder/name.png, and a failed save is counted as a failure without stopping
    // the test.
    const auto save = [&folder](QWidget *widget, const QString &name) {
        QTest::qWait(200);
        EXPECT_TRUE(widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    };

    // The window starts with a single schedule line for /home/a bound to kStick, so the list pages
    // and the prompt have something to show.
    Ui::TForm1 &w = startWithLines({scheduleLine(QStringLiteral("/home/a"), kStick)});
    // Timer2 is what puts the window away at the start. Stopped here, the window stays on screen
    // while it is grabbed.
    named<QTimer>(w, "Timer2")->stop();
    w.ShowMainWindow();
    // Unfolding the JvXPBar4 shortcuts makes the editor page's picture show its items.
    w.editorPage()->JvXPBar4->setExpanded(true);
    // The pages a user sees, by their index in the page control.
    for (const int index : {0, 1, 2, 3, 5, 7, 8, 9, 11}) {
        // Each picture takes its page's objectName as its file name, so the names follow the
        // widgets and not the indexes.
        QWidget *page = w.pages()->widget(index);
        w.pages()->setCurrentWidget(page);
        save(&w, page->objectName());
    }

    // arrive(kStick) is expected to raise the connection prompt. If the prompt is not shown, the
    // ASSERT ends the test before grabbing.
    arrive(kStick);
    ASSERT_TRUE(promptShown());
    save(&prompt(), QStringLiteral("prompt"));

    // The log file is named after today's date as eight digits (year, month, day) plus ".log",
    // inside the data folder, so the history window has a day to show.
    QFile log(dataFile(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    // A single entry with semicolon-separated fields, ending in CRLF and written as raw UTF-8
    // bytes.
    log.write("09:05:07; Sauvegarde terminée;/home/a;/media/alice/CLE USB;*.*;1;\r\n");
    log.close();
    w.historyWindow()->showLogFile(log.fileName());
    save(w.historyWindow(), QStringLiteral("history"));
}

TEST_F(ScreenshotsTest, TheRestorePageInFrenchAndEnglish)
{
    const QString folder = qEnvironmentVariable("KESTRIVANE_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "pictures are taken only when asked for";
    QDir().mkpath(folder);
    // The archive goes in the temporary home, with a name built from the path whose contents it
    // holds.
    const QString archive = home.path() + QStringLiteral("/_home_alice_Documents.zip");
    // The script gets the archive path as sys.argv[1], and the test requires an empty byte array
    // back. Each entry holds 4000 bytes per character of its name, so the sizes differ:
    // "notes.txt" has 9 characters and gets 36000 bytes.
    ASSERT_EQ(RawNames::runPython(QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    for name in ('Factures/2025/janvier.pdf', 'Factures/2025/fevrier.pdf', 'Photos/plage.jpg',
                 'Photos/montagne.jpg', 'lettre.odt', 'notes.txt'):
        z.writestr('home/alice/Documents/' + name, b'x' * (len(name) * 4000))
)"),
                                  {archive}),
              QByteArray());
    QDir().mkpath(home.dataFolder());
    // The shipped language file is copied into the data folder so the later switch to English has
    // texts to read. QFile::copy does not overwrite, and its result is not checked.
    QFile::copy(QStringLiteral(KESTRIVANE_SHIPPED_LANG_INI), dataFile(QStringLiteral("lang.ini")));
    Ui::TForm1 &w = startWithLines({scheduleLine(QStringLiteral("/home/alice/Documents"), kStick)});
    named<QTimer>(w, "Timer2")->stop();
    w.ShowMainWindow();
    // French comes first so the first picture is the French one.
    w.frenchClick();
    w.toolbar()->restoreButton->click();
    // The scripted dialogs will answer the file chooser opened by chooseFile with this archive.
    dialogs->files = {archive};
    w.restorePage()->chooseFile->click();
    // Reading the archive finishes asynchronously, so the test waits up to 10 s for busy() to
    // clear before touching the tree.
    ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.restorePage()->busy(); }, 10000));
    QTreeView *tree = w.restorePage()->tree;
    // Each top-level row is unfolded with all of its descendants, so every folder and file appears
    // in the picture.
    for (int row = 0; row < tree->model()->rowCount(); ++row)
        tree->expandRecursively(tree->model()->index(row, 0));
    // Ticking the first row through the model's check-state role shows the checked look in the
    // picture.
    tree->model()->setData(tree->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    QTest::qWait(200);
    EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/restore-fr.png")));
    // The same restore page, switched to English without rebuilding it, is grabbed again after the
    // same 200 ms wait.
    w.EnglishClick();
    QTest::qWait(200);
    EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/restore-en.png")));
}

} // namespace
