// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "ConnectionPromptFixture.h"
#include "backup/JobEnd.h"
#include "support/QtPrinters.h"
#include "ui/EditorPage.h"
#include "ui/HistoryPage.h"
#include "ui/OptionsPage.h"
#include "ui/TForm4.h"

namespace {

TEST_F(ConnectionPromptTest, ArrivalsOfOpticalMediaAndNetworkVolumesAreIgnored)
{
    Ui::TForm1 &w = startWithLines({scheduleLine(QStringLiteral("/home/a"), kStick)});
    for (const int flags : {1, 2, 3}) {
        arrive(kStick, flags);
        EXPECT_EQ(itemsOf(w.editorPage()->ComboBox_1), QStringList()) << flags;
        EXPECT_TRUE(w.editorPage()->Edit14->text().isEmpty()) << flags;
        EXPECT_FALSE(prompt().Timer1->isActive()) << flags;
        EXPECT_EQ(prompt().ListBox1->count(), 0) << flags;
        EXPECT_EQ(sound->beeps, 0) << flags;
    }
}

TEST_F(ConnectionPromptTest, TheSameEntryTwiceIsListedOnce)
{
    Ui::TForm1 &w = start();
    arrive(kOther);
    arrive(kStick);
    arrive(kStick);
    arrive(QString(kStick).toUpper()); // equal without case: kept once

    QComboBox *list = w.editorPage()->ComboBox_1;
    EXPECT_EQ(itemsOf(list), (QStringList{kStick, kOther}));
    EXPECT_EQ(w.editorPage()->Edit14->text(), QString(kStick).toUpper());
    EXPECT_EQ(list->currentText(), QStringLiteral("/MEDIA/ALICE/CLE USB - CLE USB - 402"))
        << "read unescaped";
    EXPECT_EQ(sound->beeps, 4) << "every arrival beeps";
    EXPECT_FALSE(prompt().Timer1->isActive()) << "no line names these devices";

    QFile settings(dataFile(QStringLiteral("serie.ini")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(settings.readAll());
    EXPECT_TRUE(saved.contains(kStick) && saved.contains(kOther)) << saved.toStdString();
}

TEST_F(ConnectionPromptTest, ChoosingOrTypingATargetCopiesItIntoTheTargetField)
{
    Ui::TForm1 &w = start();
    arrive(kStick);
    QComboBox *list = w.editorPage()->ComboBox_1;
    list->setCurrentIndex(-1);
    list->setEditText(QString());
    list->setCurrentIndex(0);
    emit list->activated(0);
    EXPECT_EQ(w.editorPage()->Edit14->text(), kStick);

    list->lineEdit()->clear();
    QTest::keyClicks(list->lineEdit(), QStringLiteral("/srv/mes sauvegardes"));
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w.editorPage()->Edit14->text(), QStringLiteral("/srv/mes sauvegardes"));
    EXPECT_EQ(list->count(), 1) << "a typed target is not added to the list";
}

TEST_F(ConnectionPromptTest, MatchingLinesAreOfferedInScheduleOrderAndYesQueuesThem)
{
    startWithLines(
        {scheduleLine(QStringLiteral("/home/a"), kStick), scheduleLine(QStringLiteral("/home/b"), kOther),
         scheduleLine(QStringLiteral("/home/c d"), kStick, QStringLiteral("*.doc"), QStringLiteral("0"))});
    arrive(kStick);
    // Each request names the device it is for: it runs only while that device is mounted.
    const QStringList offered = {QStringLiteral("/home/a|/media/alice/CLE USB|*.*|1|") + kStick,
                                 QStringLiteral("/home/c d|/media/alice/CLE USB|*.doc|0|") + kStick};
    EXPECT_EQ(itemsOf(prompt().ListBox1), offered);
    EXPECT_EQ(prompt().Label3->text(), kStickFolder);
    EXPECT_EQ(prompt().Timer1->interval(), 500);

    ASSERT_TRUE(promptShown());
    const QRect area = prompt().screen()->availableGeometry();
    EXPECT_EQ(prompt().geometry().right(), area.right());
    EXPECT_EQ(prompt().geometry().bottom(), area.bottom());
    EXPECT_GE(prompt().width(), 208);
    EXPECT_TRUE(prompt().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(prompt().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(prompt().Label1->text(), QStringLiteral("Sauvegarde programmée !"));
    EXPECT_EQ(prompt().Label4->text(), QString::fromUtf8("Sur l'unité :"));
    EXPECT_EQ(sound->beeps, 2) << "the arrival and the slide-in";
    EXPECT_FALSE(prompt().ProgressBar1->isVisible());

    // Once the user has moved there, the keyboard answers: Space on "Oui".
    prompt().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt()));
    prompt().Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(prompt().Button1, Qt::Key_Space);
    EXPECT_EQ(itemsOf(&queue()), offered);
    EXPECT_EQ(prompt().ListBox1->count(), 0);
    EXPECT_EQ(prompt().Label2->text(), QStringLiteral("Sauvegarde en cours"));
    EXPECT_FALSE(prompt().Button1->isEnabled());
    EXPECT_FALSE(prompt().Button2->isEnabled());
    EXPECT_TRUE(prompt().ProgressBar1->isVisible() && prompt().ProgressBar2->isVisible());
}

// On a real X server under a window manager (tests/support/under_xvfb.py --window-manager): the
// manager leaves the focus where the user types, and Enter pressed on the keyboard goes there.
void expectFocusKeptOnTheXServer(QWidget &prompt, QWidget &other, QLineEdit &typing)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    ASSERT_FALSE(xdotool.isEmpty()) << "xdotool is needed on a real X server";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
    // The X server's own answer, once the prompt is mapped.
    QProcess focus;
    focus.start(xdotool, {QStringLiteral("getwindowfocus")});
    ASSERT_TRUE(focus.waitForFinished(10000));
    EXPECT_EQ(focus.readAllStandardOutput().trimmed().toULongLong(), other.winId());
    int returns = 0;
    const QMetaObject::Connection counted =
        QObject::connect(&typing, &QLineEdit::returnPressed, [&returns] { ++returns; });
    ASSERT_EQ(QProcess::execute(xdotool, {QStringLiteral("key"), QStringLiteral("Return")}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&returns] { return returns == 1; }, 5000))
        << "Enter went where the user types";
    QObject::disconnect(counted);
    EXPECT_FALSE(prompt.isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), &typing);
}

TEST_F(ConnectionPromptTest, ThePromptAsksNotForTheFocusAndEnterStartsNothing)
{
    startWithLines({scheduleLine(QStringLiteral("/home/a"), kStick)});
    // The user is typing in another window when the stick is plugged in.
    QWidget other;
    auto *typing = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    typing->setFocus();
    arrive(kStick);
    ASSERT_TRUE(promptShown());
    EXPECT_EQ(prompt().windowType(), Qt::Tool) << "no taskbar entry";
    // What the desktop is told when the window shows: not to give it the focus. (The offscreen
    // platform of the tests gives every window the focus it shows, whatever it is told.)
    ASSERT_TRUE(prompt().windowHandle());
    EXPECT_TRUE(prompt().windowHandle()->property("_q_showWithoutActivating").toBool());
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        expectFocusKeptOnTheXServer(prompt(), other, *typing);

    // Enter where the user types, and in the prompt itself should it have the focus: neither answers,
    // as the prompt has no default button.
    for (QWidget *receiver :
         {static_cast<QWidget *>(typing), static_cast<QWidget *>(&prompt()), QApplication::focusWidget()}) {
        ASSERT_TRUE(receiver);
        QTest::keyClick(receiver, Qt::Key_Return);
        QTest::keyClick(receiver, Qt::Key_Enter);
    }
    EXPECT_EQ(queue().count(), 0);
    EXPECT_EQ(prompt().ListBox1->count(), 1);
    EXPECT_TRUE(prompt().Button1->isEnabled());
    EXPECT_TRUE(prompt().isVisible());
}

TEST_F(ConnectionPromptTest, DevicesArrivingWhileThePromptShowsAreAddedToTheOffer)
{
    startWithLines(
        {scheduleLine(QStringLiteral("/home/a"), kStick), scheduleLine(QStringLiteral("/home/b"), kOther)});
    arrive(kStick);
    ASSERT_TRUE(promptShown());
    arrive(kOther);
    EXPECT_TRUE(prompt().Timer1->isActive()) << "the window slides in again";
    EXPECT_EQ(prompt().Label3->text(), QStringLiteral("/media/alice/Zeta"));
    ASSERT_TRUE(promptShown());
    EXPECT_EQ(sound->beeps, 4);

    // "Oui" as the prompt takes it, the queue left waiting: the backups are under way for the prompt.
    prompt().prompt().Button1Click();
    EXPECT_EQ(itemsOf(&queue()), (QStringList{QStringLiteral("/home/a|/media/alice/CLE USB|*.*|1|") + kStick,
                                              QStringLiteral("/home/b|/media/alice/Zeta|*.*|1|") + kOther}));

    // A device arriving while those backups run is shown with the answers still disabled,
    // and the end of the backups drops its offer.
    arrive(kStick);
    ASSERT_TRUE(promptShown());
    EXPECT_FALSE(prompt().Button1->isEnabled());
    EXPECT_EQ(prompt().ListBox1->count(), 1);
    queue().clear();
    prompt().prompt().jobEnded({});
    EXPECT_FALSE(prompt().isVisible());
    EXPECT_EQ(prompt().ListBox1->count(), 0);
    EXPECT_EQ(queue().count(), 0);
}

TEST_F(ConnectionPromptTest, NoDropsTheOfferAndTheWholeQueue)
{
    startWithLines({scheduleLine(QStringLiteral("/home/a"), kStick)});
    queue().addItem(QStringLiteral("/home/x|/media/y|*.*|1")); // waiting, not started
    arrive(kStick);
    ASSERT_TRUE(promptShown());

    QTest::mouseClick(prompt().Button2, Qt::LeftButton);
    EXPECT_FALSE(prompt().isVisible());
    EXPECT_EQ(prompt().ListBox1->count(), 0);
    EXPECT_EQ(queue().count(), 0);
    EXPECT_TRUE(dialogs->asked.isEmpty());
}

TEST_F(ConnectionPromptTest, YesThenTheCornerButtonStillEndsWithTheRemovalOffer)
{
    Ui::TForm1 &w = startWithLines({scheduleLine(QStringLiteral("/home/a"), kStick)});
    w.optionsPage()->supp_peri->setChecked(true);
    arrive(kStick);
    ASSERT_TRUE(promptShown());
    QTest::mouseClick(prompt().Button1, Qt::LeftButton);
    QTest::mouseClick(prompt().SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(prompt().isVisible());
    EXPECT_TRUE(prompt().Button1->isEnabled() && prompt().Button2->isEnabled());
    EXPECT_FALSE(prompt().ProgressBar1->isVisibleTo(&prompt()));
    // The backups go on; the end of a job with requests still queued is not the end.
    const Backup::JobEnd done{{QStringLiteral("/home/a"), kStickFolder, QStringLiteral("*.*"), true}};
    prompt().prompt().jobEnded(done);
    EXPECT_TRUE(dialogs->asked.isEmpty());

    queue().clear(); // the runner took the request
    dialogs->answers = {Platform::Dialogs::Answer::Yes};
    prompt().prompt().jobEnded(done);
    EXPECT_TRUE(prompt().Label3->text().isEmpty());
    EXPECT_EQ(prompt().Label2->text(), QStringLiteral("Voulez-vous démarrer la sauvegarde ?"));
    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_TRUE(dialogs->asked.first().startsWith(QStringLiteral("Les sauvegardes sont terminées.")))
        << dialogs->asked.first().toStdString();
    EXPECT_TRUE(dialogs->asked.first().contains(kStickFolder)) << dialogs->asked.first().toStdString();
    EXPECT_EQ(eject->ejected, QStringList{kStickFolder});
}

TEST_F(ConnectionPromptTest, TheRemovalOfferFollowsTheOptionAndShowsAFailedEject)
{
    struct Case
    {
        bool option;
        Platform::Dialogs::Answer answer;
        std::optional<Platform::EjectFailure> failure;
        int asked; // questions and messages shown
        bool ejected;
        bool pulled = false; // taken out before the end
    } cases[] = {
        {false, Platform::Dialogs::Answer::Yes, std::nullopt, 0, false},
        {true, Platform::Dialogs::Answer::No, std::nullopt, 1, false},
        {true, Platform::Dialogs::Answer::Yes,
         Platform::EjectFailure{Platform::EjectFailure::Reason::NotUnmounted,
                                QStringLiteral("target is busy")},
         2, true},
        {true, Platform::Dialogs::Answer::Yes, std::nullopt, 1, false, true},
    };
    Ui::TForm1 &w = startWithLines({scheduleLine(QStringLiteral("/home/a"), kStick)});
    for (const Case &c : cases) {
        dialogs->asked.clear();
        dialogs->answers = {c.answer};
        eject->ejected.clear();
        eject->failure = c.failure;
        eject->pulled = c.pulled ? QStringList{kStickFolder} : QStringList();
        w.optionsPage()->supp_peri->setChecked(c.option);
        arrive(kStick);
        prompt().Timer1->stop(); // answered before it slides in
        prompt().prompt().Button1Click();
        queue().clear(); // the runner took the request, the job has ended
        prompt().prompt().jobEnded({{QStringLiteral("/home/a"), kStickFolder, QStringLiteral("*.*"), true}});

        ASSERT_EQ(dialogs->asked.size(), c.asked) << c.asked;
        EXPECT_EQ(eject->ejected.size(), c.ejected ? 1 : 0);
        if (c.asked == 2) {
            EXPECT_EQ(dialogs->asked.at(1),
                      QString::fromUtf8("Le périphérique « %1 » n'a pas pu être démonté :\ntarget is busy")
                          .arg(kStickFolder));
        }
        if (c.pulled) {
            EXPECT_EQ(dialogs->answers.size(), 1) << "told, not asked";
            EXPECT_EQ(dialogs->asked.at(0),
                      QStringLiteral("Les sauvegardes sont terminées.\n") +
                          QString::fromUtf8("Le périphérique « %1 » a déjà été retiré.").arg(kStickFolder));
        }
    }
}

} // namespace
