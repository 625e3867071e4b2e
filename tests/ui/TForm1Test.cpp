// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm1.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "platform/Services.h"
#include "platform/SodiumDataProtection.h"
#include "settings/SvgEditIni.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingShell.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "ui/CopiedFilesPage.h"
#include "ui/EditorPage.h"
#include "ui/HeaderToolbar.h"
#include "ui/HistoryPage.h"
#include "ui/MainMenu.h"
#include "ui/NetworkPage.h"
#include "ui/OptionsPage.h"
#include "ui/PlanningPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/TAboutBox.h"
#include "ui/TaskPaneBar.h"
#include "ui/TrayIcon.h"
#include "ui/restore/RestorePage.h"

namespace {

class TForm1Test : public MainWindowFixture
{
protected:
    // A start with a settings file already there, as every start after the first.
    Ui::TForm1 &startAgain()
    {
        // The first start writes its settings and is destroyed. Clearing the recorded openings
        // drops its help request, so the second start is judged alone.
        start().settingsStore().EcrireIni();
        window.reset();
        shell->opened.clear();
        return start();
    }

    // Valid only after start(), since it dereferences the current window.
    Ui::HeaderToolbar &toolbar() { return *window->toolbar(); }

    // The buttons drawn in colour.
    QList<QToolButton *> coloured()
    {
        // The result keeps the toolbar's own button order, so comparing with a one-element list
        // shows both which button is coloured and that no other is.
        QList<QToolButton *> result;
        for (QToolButton *button : toolbar().buttons()) {
            if (toolbar().isColoured(button))
                result.append(button);
        }
        return result;
    }

    QString settingsText() const
    {
        // A missing settings file reads as an empty string, so contains checks simply fail.
        QFile file(Settings::SvgEditIni::settingsFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(TForm1Test, EachToolbarCommandColoursOnlyItsButton)
{
    Ui::TForm1 &form = start();
    const Ui::HeaderToolbar &bar = toolbar();
    const QString program = Ui::TForm1::programFolder();
    struct Case
    {
        QToolButton *button;
        QWidget *page; // the page shown afterwards
    };
    // Every button, the three restore-related ones included, is paired with the page expected
    // after its click. The two after restoreButton stay on the restore page while asking the shell
    // for the help and the updater.
    const Case cases[] = {
        {bar.JvTransparentButton3, form.historyPage()},
        {bar.JvTransparentButton2, form.editorPage()},
        {bar.JvTransparentButton4, form.scheduleListPage()},
        {bar.JvTransparentButton1, form.networkPage()},
        {bar.JvTransparentButton6, form.copiedFilesPage()},
        {bar.JvTransparentButton5, form.optionsPage()},
        {bar.restoreButton, form.restorePage()},
        {bar.JvTransparentButton8, form.restorePage()},
        {bar.JvTransparentButton7, form.restorePage()},
    };
    shell->answer = false; // no browser for the help, no Update program
    for (const Case &each : cases) {
        EXPECT_TRUE(each.button->isVisibleTo(&form)) << each.button->objectName().toStdString();
        each.button->click();
        EXPECT_EQ(form.pages()->currentWidget(), each.page) << each.button->objectName().toStdString();
        // After each click, exactly the clicked button is coloured. Any leftover colouring from
        // the previous case would fail here.
        EXPECT_EQ(coloured(), QList<QToolButton *>{each.button}) << each.button->objectName().toStdString();
    }
    EXPECT_EQ(shell->opened.last(), program + QStringLiteral("/Kestrivane.html"));
    EXPECT_EQ(shell->started, QStringList{program + QStringLiteral("/Update")});
    // The help that no application could open is said; the updater's request stays fire-and-forget.
    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_TRUE(dialogs->asked.first().contains(program + QStringLiteral("/Kestrivane.html")))
        << dialogs->asked.first().toStdString();
}

TEST_F(TForm1Test, MenuCommandsOfHelpFolderAndUpdater)
{
    Ui::TForm1 &form = start();
    // The options page is shown first so the test can see that starting the updater leaves Button5
    // coloured.
    toolbar().JvTransparentButton5->click();
    shell->opened.clear();

    form.mainMenu()->Misejour1->trigger();
    EXPECT_EQ(shell->started, QStringList{Ui::TForm1::programFolder() + QStringLiteral("/Update")});
    EXPECT_EQ(coloured(), QList<QToolButton *>{toolbar().JvTransparentButton5});

    form.mainMenu()->OuvrirledossierBrassenlode1->trigger();
    EXPECT_EQ(shell->explored, QStringList{Ui::TForm1::programFolder()});

    form.mainMenu()->Aide1->trigger();
    EXPECT_EQ(shell->opened, QStringList{Ui::TForm1::programFolder() + QStringLiteral("/Kestrivane.html")});
    // The help command colours JvTransparentButton8, the same button the toolbar uses for help.
    EXPECT_EQ(coloured(), QList<QToolButton *>{toolbar().JvTransparentButton8});

    form.mainMenu()->propos1->trigger();
    EXPECT_TRUE(form.aboutBox()->isVisible());
    EXPECT_FALSE(form.aboutBox()->isModal());
}

TEST_F(TForm1Test, SyncToolbarColoursTheButtonOfThePageShown)
{
    Ui::TForm1 &form = start();
    const Ui::HeaderToolbar &bar = toolbar();
    // Indexes 2, 4, 6 and 10 have no button, so no button is coloured for them. Indexes 1 and 9
    // both colour JvTransparentButton2.
    const QList<QPair<int, QToolButton *>> cases{
        {0, bar.JvTransparentButton3},
        {1, bar.JvTransparentButton2},
        {2, nullptr},
        {3, bar.JvTransparentButton4},
        {4, nullptr},
        {5, bar.JvTransparentButton1},
        {6, nullptr},
        {7, bar.JvTransparentButton6},
        {8, bar.JvTransparentButton5},
        {9, bar.JvTransparentButton2},
        {10, nullptr},
        {11, bar.restoreButton},
    };
    for (const auto &[index, button] : cases) {
        // Colouring another button first makes sure SyncToolbar clears a stale colour and does not
        // just leave it in place.
        bar.JvTransparentButton8->click(); // some other colouring first
        form.pages()->setCurrentIndex(index);
        form.SyncToolbar();
        const QList<QToolButton *> expected = button ? QList<QToolButton *>{button} : QList<QToolButton *>{};
        EXPECT_EQ(coloured(), expected) << index;
    }
}

TEST_F(TForm1Test, FirstStartShowsTheEditorLaterStartsTheHistory)
{
    Ui::TForm1 &first = start();
    EXPECT_EQ(first.pages()->currentWidget(), first.editorPage());
    EXPECT_EQ(coloured(), QList<QToolButton *>{toolbar().JvTransparentButton2});
    // The help is requested after the start, through the event loop. Waiting for it must not
    // change the coloured button.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !shell->opened.isEmpty(); }));
    EXPECT_EQ(shell->opened, QStringList{Ui::TForm1::programFolder() + QStringLiteral("/Kestrivane.html")});
    EXPECT_EQ(coloured(), QList<QToolButton *>{toolbar().JvTransparentButton2}) << "the page shown";

    Ui::TForm1 &later = startAgain();
    EXPECT_EQ(later.pages()->currentWidget(), later.historyPage());
    EXPECT_EQ(coloured(), QList<QToolButton *>{toolbar().JvTransparentButton3});
    EXPECT_TRUE(shell->opened.isEmpty());
}

TEST_F(TForm1Test, WizardButtonsOfThePlanningPage)
{
    Ui::TForm1 &form = start();
    form.editorPage()->Edit13->setText(QStringLiteral("/home/alice/Mes documents"));
    form.editorPage()->Edit15->setText(QStringLiteral("*.doc"));
    form.editorPage()->Edit14->setText(QStringLiteral("/media/alice/CLE - CLE - 402"));

    form.pages()->setCurrentWidget(form.planningPage());
    // Showing the planning page fills its labels from the editor: source and mask joined with '/',
    // and the target unchanged.
    EXPECT_EQ(form.planningPage()->Label23->text(), QStringLiteral("/home/alice/Mes documents/*.doc"));
    EXPECT_EQ(form.planningPage()->Label47->text(), QStringLiteral("/media/alice/CLE - CLE - 402"));

    // Button37 returns to the editor. Button32 goes on to the history, whose toolbar button
    // becomes the coloured one.
    form.planningPage()->Button37->click();
    EXPECT_EQ(form.pages()->currentWidget(), form.editorPage());

    form.pages()->setCurrentWidget(form.planningPage());
    form.planningPage()->Button32->click();
    EXPECT_EQ(form.pages()->currentWidget(), form.historyPage());
    EXPECT_EQ(coloured(), QList<QToolButton *>{toolbar().JvTransparentButton3});
}

TEST_F(TForm1Test, ReduireHidesTheWindowAndWritesTheSettings)
{
    Ui::TForm1 &form = start();
    // The toolbar button, the main menu and the tray menu are three routes to the same command,
    // and each is checked from a visible window.
    const QList<std::function<void()>> commands{
        [&form] { named<QToolButton>(form, "SpeedButton8")->click(); },
        [&form] { form.mainMenu()->Rduire2->trigger(); },
        [&form] { form.trayIcon()->Rduire1->trigger(); },
    };
    for (const auto &command : commands) {
        form.ShowMainWindow();
        ASSERT_TRUE(form.isVisible());
        // Deleting the file and unticking CheckBox_13 means only a fresh write can produce
        // "CheckBox_13=0".
        QFile::remove(Settings::SvgEditIni::settingsFilePath());
        form.optionsPage()->CheckBox_13->setChecked(false);

        command();
        // Without a notification area (as here) the window is minimised instead of hidden.
        EXPECT_TRUE(!form.isVisible() || form.isMinimized());
        EXPECT_TRUE(settingsText().contains(QStringLiteral("CheckBox_13=0")));
    }

    // The tray icon's Trigger activation brings the window back neither hidden nor minimised.
    emit form.trayIcon()->RxTrayIcon1->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isMinimized());
}

TEST_F(TForm1Test, InfosBullesSwitchesBalloonHints)
{
    Ui::TForm1 &form = start();
    form.show();
    QCheckBox *box = form.optionsPage()->CheckBox_17;
    ASSERT_TRUE(box->isChecked()); // ticked on a first start
    // While ticked, the option puts a QToolTip rule into the application style sheet.
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("QToolTip")));

    form.pages()->setCurrentWidget(form.optionsPage());
    // The click lands 4 px from the left at mid-height, on the box's indicator.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());

    // Setting the state from code has the same effect as a click, so settings loaded at start also
    // switch the hints.
    box->setChecked(true); // as the settings store does
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("QToolTip")));
}

TEST_F(TForm1Test, OptionsAreMadeInTheOrderOfTheSettingsFile)
{
    Ui::TForm1 &form = start();
    QStringList options;
    // Only names containing '_' are kept, and the registry order is compared with the order of the
    // settings file.
    for (const QWidget *control : form.registry().controls()) {
        if (control->objectName().contains(QLatin1Char('_')))
            options.append(control->objectName());
    }
    // Message_qv is a memo, which the store does not save.
    EXPECT_EQ(
        options.join(QLatin1Char(' ')).toStdString(),
        "Edit_20 ComboBox_1 Smtp_qv Email_v Email_D Sujet_qv mot_de_passe user_name Message_qv "
        "CheckBox_13 CheckBox_14 CheckBox_16 CheckBox_17 on_equeued compression_1 compression_2 "
        "compression_3 mot_passe_zip chiffrement_classique CheckBox_jour supp_peri CheckBox_15 CheckBox_12 "
        "SpinEdit_1 CheckBox_notification CheckBox_horloge verif_archive versions_zip fichiers_caches");
}

TEST_F(TForm1Test, WheelOverTheOptionsScrollsTenPerStep)
{
    Ui::TForm1 &form = start();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    toolbar().JvTransparentButton5->click();
    QScrollArea *scroll = form.optionsPage()->ScrollBox3;
    EXPECT_TRUE(scroll->hasFocus());
    QScrollBar *bar = scroll->verticalScrollBar();
    // More than 40 leaves room for the three steps below without hitting the end of the range.
    ASSERT_GT(bar->maximum(), 40) << "the options must not fit at 800 by 600";

    // Focus is moved away first, so the check after the first turn shows that the wheel gives the
    // options their focus back.
    form.editorPage()->Edit13->setFocus();
    const auto turn = [scroll](int delta) {
        const QPointF inside(20, 20);
        // The vertical angle delta is in eighths of a degree, 120 per notch. -120 gives 0 to 10,
        // -240 gives 10 to 30, and +120 gives 30 back to 20: ten per notch.
        QWheelEvent event(inside, scroll->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &event);
    };
    turn(-120);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_TRUE(scroll->hasFocus());
    turn(-240);
    EXPECT_EQ(bar->value(), 30);
    turn(120);
    EXPECT_EQ(bar->value(), 20);
}

TEST_F(TForm1Test, ShortcutItemsOfferTheUsersFoldersThatExist)
{
    // The desktop's own names for some user folders; Pictures and Public point at the home folder,
    // as the desktop does for a folder it does not use.
    const QString h = home.path();
    // The folders file gives Documents and Music their own names. Pictures and Public resolve to
    // the home folder itself, so they get no separate item.
    QDir(h).mkpath(QStringLiteral(".config"));
    QFile dirs(h + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\nXDG_MUSIC_DIR=\"$HOME/Musique\"\n"
               "XDG_PICTURES_DIR=\"$HOME/\"\nXDG_PUBLICSHARE_DIR=\"$HOME\"\n");
    dirs.close();
    // Only these four folders exist, so the other desktop folders stay hidden.
    for (const char *folder : {"Desktop", "Mes documents", "Musique", "Templates"})
        QDir(h).mkpath(QString::fromUtf8(folder));
    writeSettings();
    QFile lang(dataFile(QStringLiteral("lang.ini")));
    ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
    // A single English entry, used at the end when the interface switches to English.
    lang.write("[ENGLISH]\r\nJvXPBar4Item3=Downloads\r\n");
    lang.close();

    Ui::TForm1 &form = start();
    Ui::TaskPaneBar &shortcuts = *form.editorPage()->JvXPBar4;
    EXPECT_EQ(shortcuts.header()->text(), QStringLiteral("Vos répertoires"));
    EXPECT_FALSE(shortcuts.isExpanded());
    shortcuts.setExpanded(true);

    // The visible items, in order, as French label and the path a click puts in Edit13. The home
    // and data folders are offered last.
    const QList<QPair<QString, QString>> offered{
        {QStringLiteral("Bureau"), h + QStringLiteral("/Desktop")},
        {QStringLiteral("Documents"), h + QStringLiteral("/Mes documents")},
        {QStringLiteral("Musique"), h + QStringLiteral("/Musique")},
        {QStringLiteral("Modèles"), h + QStringLiteral("/Templates")},
        {QStringLiteral("Dossier personnel"), h},
        {QStringLiteral("Données de Kestrivane"), home.dataFolder()},
    };
    QList<QPair<QString, QString>> shown;
    // Edit13 is cleared before each click, so its text comes from that item alone.
    for (QToolButton *item : shortcuts.items()) {
        if (item->isHidden())
            continue;
        form.editorPage()->Edit13->clear();
        item->click();
        shown.append({item->text(), form.editorPage()->Edit13->text()});
    }
    EXPECT_EQ(shown, offered);

    // A folder made since shows the next time the bar unfolds.
    QDir(h).mkpath(QStringLiteral("Downloads"));
    // Folding and unfolding checks the folders again, so the Downloads folder made above now shows
    // as the third of the ten items.
    shortcuts.setExpanded(false);
    shortcuts.setExpanded(true);
    ASSERT_EQ(shortcuts.items().size(), 10);
    EXPECT_EQ(shortcuts.items().at(2)->text(), QStringLiteral("Téléchargements"));
    EXPECT_FALSE(shortcuts.items().at(2)->isHidden());

    // Named in the interface language.
    form.EnglishClick();
    // After the switch, the item takes its text from the ENGLISH entry written to the language
    // file.
    EXPECT_EQ(shortcuts.items().at(2)->text(), QStringLiteral("Downloads"));
}

TEST_F(TForm1Test, FocusOnTheSourceUnfoldsTheShortcuts)
{
    Ui::TForm1 &form = start();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Ui::TaskPaneBar &shortcuts = *form.editorPage()->JvXPBar4;
    // Two header clicks fold the bar again, so only the focus below can unfold it.
    shortcuts.header()->click();
    EXPECT_TRUE(shortcuts.isExpanded());
    shortcuts.header()->click();
    ASSERT_FALSE(shortcuts.isExpanded());

    form.editorPage()->Edit13->setFocus();
    // The unfolding follows the focus change through events, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shortcuts.isExpanded(); }));
}

TEST_F(TForm1Test, BrowseForTheSourceFolder)
{
    Ui::TForm1 &form = start();
    const QString existing = home.path();
    const QString chosen = home.path() + QStringLiteral("/.local");
    const QString missing = home.path() + QStringLiteral("/nulle part");
    struct Case
    {
        QString before;
        QString answer; // empty: cancelled
        QString offered;
        QString after;
    };
    // Cases: cancelling keeps an existing folder, while a missing or relative path is cleared and
    // browsing starts at the home folder. A chosen folder replaces the text, and an existing
    // folder is where browsing starts.
    const Case cases[] = {
        {existing, {}, existing, existing}, // cancelled: an existing folder stays
        // Cancelled: a folder that does not exist goes; the browser started in the home folder.
        {missing, {}, QDir::homePath(), {}},
        {QStringLiteral("relatif"), {}, QDir::homePath(), {}},
        {{}, chosen, QDir::homePath(), chosen},
        {existing, chosen, existing, chosen},
    };
    for (const Case &each : cases) {
        // Folding first shows that browsing itself unfolds the shortcuts.
        form.editorPage()->JvXPBar4->setExpanded(false);
        form.editorPage()->Edit13->setText(each.before);
        dialogs->browseStarts.clear();
        // No queued folder means the scripted browser answers as cancelled.
        if (!each.answer.isEmpty())
            dialogs->folders.append(each.answer);

        form.editorPage()->SpeedButton2->click();
        EXPECT_EQ(dialogs->browseStarts, QStringList{each.offered}) << each.before.toStdString();
        EXPECT_EQ(form.editorPage()->Edit13->text(), each.after) << each.before.toStdString();
        EXPECT_TRUE(form.editorPage()->JvXPBar4->isExpanded());
    }
}

TEST_F(TForm1Test, TrayAnimationTurnsUntilSwitchedOff)
{
    Ui::TForm1 &form = start();
    Ui::TrayIcon &tray = *form.trayIcon();
    EXPECT_TRUE(tray.hint().startsWith(QStringLiteral("Kestrivane\n"))) << tray.hint().toStdString();
    // At least two images are needed for the animation to change frames.
    ASSERT_GT(tray.ImageList.size(), 1);

    tray.setAnimated(true);
    tray.setHint(QStringLiteral("Sauvegarde en cours\r/home/alice vers /media/cle"));
    EXPECT_TRUE(tray.isAnimated());
    // Reaching frame 2 shows the animation advanced at least twice. The icon shown is the image at
    // the current frame, compared by cache key.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray.frame() >= 2; }));
    EXPECT_EQ(tray.RxTrayIcon1->icon().cacheKey(), tray.ImageList.at(tray.frame()).cacheKey());

    tray.setAnimated(false);
    tray.setHint(QStringLiteral("Kestrivane"));
    EXPECT_FALSE(tray.isAnimated());
    // Switching off returns to the first image.
    EXPECT_EQ(tray.frame(), 0);
    EXPECT_EQ(tray.hint(), QStringLiteral("Kestrivane"));
}

TEST_F(TForm1Test, EndingTheSessionSavesWithoutTheQuestion)
{
    Ui::TForm1 &form = start();
    form.show();
    QFile::remove(Settings::SvgEditIni::settingsFilePath());

    // Ending needs a running event loop; a loop still running after a while means the end was refused.
    QTimer::singleShot(0, &form, [&form] { form.endWithoutQuestion(); });
    bool refused = false;
    QTimer::singleShot(5000, &form, [&refused] {
        refused = true;
        QCoreApplication::exit(1);
    });
    QCoreApplication::exec();
    EXPECT_FALSE(refused);
    EXPECT_TRUE(dialogs->asked.isEmpty());
    EXPECT_TRUE(QFile::exists(Settings::SvgEditIni::settingsFilePath()));
}

} // namespace

TEST_F(TForm1Test, TheStatusPanelsHoldTheirCountersAt800By600)
{
    Ui::TForm1 &form = start();
    // 800 by 600 is the size at which the largest counters must still fit.
    form.resize(800, 600);
    // Six-digit counters for files and five for folders, the widest values this size must hold.
    const QStringList texts = {QStringLiteral("Fichiers traités : 123456"),
                               QStringLiteral("Répertoires scannés : 12345"),
                               QStringLiteral("Fichiers copiés : 123456")};
    for (int i = 0; i < texts.size(); ++i)
        statusPanels(form).at(i)->setText(texts.at(i));
    // A panel fits when its content width is at least the text's advance width in its own font.
    const auto fits = [](const QLabel *panel) {
        return panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(panel->text());
    };
    // The status bar lays its panels out once events run.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<QLabel *> panels = statusPanels(form);
            return std::all_of(panels.begin(), panels.end(), fits);
        },
        5000));
    // Checked after the wait, so the panels could not have fitted by widening the window.
    ASSERT_EQ(form.width(), 800);
    for (const QLabel *panel : statusPanels(form))
        EXPECT_TRUE(fits(panel)) << panel->text().toStdString();
}
