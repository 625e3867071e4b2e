// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "backup/BackupArchive.h"
#include "backup/BackupJob.h"
#include "core/ArchiveName.h"
#include "lang/LangFile.h"
#include "platform/SodiumDataProtection.h"
#include "platform/WidgetDialogs.h"
#include "settings/SvgEditIni.h"
#include "support/ListRows.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "ui/EditorPage.h"
#include "ui/HistoryPage.h"
#include "ui/OptionsPage.h"
#include "ui/PlanningPage.h"
#include "ui/ScheduleListPage.h"
#include "ui/TaskPaneBar.h"

namespace {

using StartupTest = MainWindowFixture;

// Hidden and minimised both count as put away, because without a notification area the window is
// minimised instead of hidden.
bool inTray(const Ui::TForm1 &window)
{
    return !window.isVisible() || window.isMinimized();
}

// The history rows, each as its columns joined by "|".
QStringList historyOf(const Ui::TForm1 &window)
{
    // rowCount and cellText read the history list's model row by row, giving one string per row
    // that the tests search with contains.
    QStringList rows;
    const QTreeView *list = window.historyPage()->ListView1;
    for (int i = 0; i < rowCount(list); ++i) {
        QStringList columns;
        for (int column = 0; column < list->model()->columnCount(); ++column)
            columns << cellText(list, i, column);
        rows << columns.join(u'|');
    }
    return rows;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(StartupTest, FirstStartOpensTheHelpAndStaysOnTheEditor)
{
    // The recording shell still notes the request but reports that nothing opened it. That is what
    // routes the failure to the status line.
    shell->answer = false; // no application for the help page here
    Ui::TForm1 &w = start();
    EXPECT_TRUE(w.firstRun());
    // The files first, then the window, then the help.
    EXPECT_TRUE(QDir(home.dataFolder()).exists());
    EXPECT_TRUE(QFile::exists(dataFile(QStringLiteral("cron-qv.dat"))));
    // Right after start() nothing has been opened yet. The help request comes later from the event
    // loop, and the wait requires exactly one.
    EXPECT_TRUE(shell->opened.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell->opened.size() == 1; }));
    EXPECT_TRUE(shell->opened.first().endsWith(QStringLiteral("/Kestrivane.html")));
    // A help that will not open is said on the status line, without a box that waits for an answer.
    EXPECT_TRUE(dialogs->asked.isEmpty());
    EXPECT_TRUE(
        named<QStatusBar>(w, "StatusBar1")->currentMessage().contains(QStringLiteral("Kestrivane.html")))
        << named<QStatusBar>(w, "StatusBar1")->currentMessage().toStdString();
    EXPECT_EQ(w.pages()->currentWidget(), w.editorPage());
    // At a first start Timer2 is never started, so the window is not put away, while Timer3 runs
    // on a 6000 ms interval.
    EXPECT_FALSE(named<QTimer>(w, "Timer2")->isActive());
    EXPECT_TRUE(named<QTimer>(w, "Timer3")->isActive());
    EXPECT_EQ(named<QTimer>(w, "Timer3")->interval(), 6000);

    // First-run values, the rest of the check boxes ticked by the empty settings file.
    EXPECT_FALSE(w.optionsPage()->CheckBox_16->isChecked());
    EXPECT_FALSE(w.optionsPage()->compression_2->isChecked());
    EXPECT_FALSE(w.optionsPage()->compression_3->isChecked());
    EXPECT_TRUE(w.optionsPage()->compression_1->isChecked());
    EXPECT_TRUE(w.optionsPage()->CheckBox_13->isChecked());
    EXPECT_EQ(w.optionsPage()->SpinEdit_1->value(), 15);
    // The invitation to choose a device is the box's placeholder, no item.
    EXPECT_EQ(w.editorPage()->ComboBox_1->count(), 0);
    EXPECT_EQ(w.editorPage()->ComboBox_1->lineEdit()->placeholderText(),
              QString::fromUtf8("Choisir votre clé USB, disque USB, etc."));
    for (QCheckBox *day : w.planningPage()->dayBoxes())
        EXPECT_FALSE(day->isChecked()) << day->objectName().toStdString();

    // Timer2 alone puts the window away at the start; stopped, nothing will.
    QCoreApplication::processEvents();
    // processEvents lets any queued hide or minimise run before the window is checked.
    EXPECT_FALSE(inTray(w)) << "the first start leaves the window on screen";
}

TEST_F(StartupTest, AStartWithSettingsGoesToTheTrayAndSaves)
{
    // The settings are CRLF lines under [Form1]. CheckLundi=1 is read but still ends unticked,
    // while SpinEdit_1=20 is kept.
    writeSettings("[Form1]\r\nCheckLundi=1\r\nSpinEdit_1=20\r\n");
    Ui::TForm1 &w = start();
    EXPECT_FALSE(w.firstRun());
    EXPECT_TRUE(shell->opened.isEmpty());
    EXPECT_EQ(w.optionsPage()->SpinEdit_1->value(), 20);
    EXPECT_FALSE(w.planningPage()->CheckLundi->isChecked()) << "day boxes are unticked at every start";
    EXPECT_EQ(w.optionsPage()->CheckBox_16->isChecked(), true);

    // Going to the tray also writes the settings. The file then holds the spin value and a
    // [Form1ComboBox_1] section, even with an empty combo box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTray(w); }, 5000));
    QFile settings(dataFile(QStringLiteral("serie.ini")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray saved = settings.readAll();
    EXPECT_TRUE(saved.contains("SpinEdit_1=20\r\n"));
    EXPECT_TRUE(saved.contains("[Form1ComboBox_1]\r\n"));
}

TEST_F(StartupTest, TheCloseQuestionKeepsTheWindowAsItWasUnlessTheAnswerIsYes)
{
    writeSettings();
    Ui::TForm1 &w = start();
    named<QTimer>(w, "Timer2")->stop();
    // The file is removed so that its reappearance proves the close question wrote it.
    QFile::remove(dataFile(QStringLiteral("serie.ini")));

    // The scripted dialogs answer No. close() returning false means the window refused to close,
    // and the settings file is back even so.
    dialogs->answers = {Platform::Dialogs::Answer::No};
    EXPECT_FALSE(w.close());
    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_EQ(dialogs->asked.first(),
              QStringLiteral("Voulez-vous quitter Kestrivane ?\n\nSi vous quittez maintenant, "
                             "les sauvegardes ne pourront plus s'effectuer."));
    EXPECT_FALSE(inTray(w)) << "no: the window stays on screen";
    EXPECT_TRUE(QFile::exists(dataFile(QStringLiteral("serie.ini"))));

    // Asked from the tray, the answer no leaves the window in the tray.
    w.MinimizeToTray();
    // Closed, as when the box is dismissed without a choice, is handled like No and leaves the
    // minimised window minimised.
    dialogs->answers = {Platform::Dialogs::Answer::Closed};
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(inTray(w));

    QFile::remove(dataFile(QStringLiteral("serie.ini")));
    dialogs->answers = {Platform::Dialogs::Answer::Yes};
    // Only Yes lets close() succeed, and the settings are written again on that path.
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(QFile::exists(dataFile(QStringLiteral("serie.ini"))));
}

// The close question as the user meets it: the real message box, answered with the keyboard or the mouse.
TEST_F(StartupTest, TheRealCloseQuestionEndsOnlyOnOui)
{
    // The real message boxes replace the scripted ones. Clearing the dialogs pointer keeps the
    // fixture from reading scripted answers.
    services.dialogs = std::make_unique<Platform::WidgetDialogs>();
    dialogs = nullptr;
    writeSettings();
    Ui::TForm1 &w = start();
    named<QTimer>(w, "Timer2")->stop();

    struct Case
    {
        const char *answer;
        std::function<void(QMessageBox &)> give;
        bool ends;
    };
    const QList<Case> cases{
        {"Escape", [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"the box's own close", [](QMessageBox &box) { box.close(); }, false},
        {"Non", [](QMessageBox &box) { QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton); },
         false},
        {"Oui", [](QMessageBox &box) { QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton); },
         true},
    };
    for (const Case &c : cases) {
        QString asked;
        // close() blocks in the box's own event loop, so the answer must come from a timer started
        // beforehand. Every 20 ms it looks for the active modal widget.
        QTimer answering;
        answering.setInterval(20);
        QObject::connect(&answering, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The timer is stopped before answering so it cannot reach a later box or answer this
            // one twice.
            answering.stop();
            asked = box->text();
            c.give(*box);
        });
        answering.start();
        // close() must return true only for Oui. The message streamed after the check names the
        // case that failed.
        EXPECT_EQ(w.close(), c.ends) << c.answer;
        EXPECT_TRUE(asked.startsWith(QStringLiteral("Voulez-vous quitter Kestrivane ?")))
            << c.answer << ": " << asked.toStdString();
        if (!c.ends) {
            EXPECT_TRUE(w.isVisible() && !w.isMinimized()) << c.answer << ": the window stays as it was";
        }
    }
}

TEST_F(StartupTest, TheLanguageComesFromTheFirstArgumentBeforeTheFirstPaint)
{
    struct Case
    {
        QStringList arguments;
        QString expected;
    };
    // Without an argument nor an earlier choice, the desktop's language decides.
    const QString desktop = Lang::chooseLanguage(QString(), QString(), QLocale::system());
    for (const Case &c :
         {Case{{}, desktop}, Case{{QString()}, desktop},
          Case{{QStringLiteral("french")}, QStringLiteral("french")},
          Case{{QStringLiteral("FRENCH"), QStringLiteral("autre")}, QStringLiteral("FRENCH")}}) {
        writeSettings();
        // Cases: no argument and an empty first argument both give the desktop's language,
        // "french" is taken as given, and for "FRENCH" followed by "autre" only the first argument
        // counts, with its case kept.
        Ui::TForm1 &w = start(c.arguments);
        // Settled while the window is built, so its first frame is in that language; activation keeps it.
        EXPECT_EQ(w.languageName(), c.expected);
        // Activating the window and running its events must not change the language settled at
        // construction.
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.languageName(), c.expected);
        // The window is destroyed before the next case starts a new one on the same settings.
        window.reset();
    }
}

TEST_F(StartupTest, AnUnreadableSettingsFileIsReportedAndNeverOverwritten)
{
    // A folder named like the settings file makes it impossible to read, and equally impossible to
    // replace.
    ASSERT_TRUE(QDir().mkpath(dataFile(QStringLiteral("serie.ini")))); // a folder by that name
    Ui::TForm1 &w = start();
    EXPECT_TRUE(historyOf(w).join(u'\n').contains(QStringLiteral("Impossible de lire")))
        << historyOf(w).join(u'\n').toStdString();
    EXPECT_TRUE(w.optionsPage()->CheckBox_13->isChecked()) << "the values a missing file gives";
    // 1 is the value of a missing file. It differs from the 15 of a first start.
    EXPECT_EQ(w.optionsPage()->SpinEdit_1->value(), 1);

    dialogs->answers = {Platform::Dialogs::Answer::Yes};
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(QFileInfo(dataFile(QStringLiteral("serie.ini"))).isDir());
}

TEST_F(StartupTest, APasswordTheKeyNoLongerOpensIsToldOnceAndNoBackupGoesOutUnencrypted)
{
    // Stored by an earlier run whose key has since been lost.
    QString stored;
    {
        // The value is protected inside a short-lived home. When that home goes at the end of the
        // scope, so does the key that could open it.
        TempHome earlier;
        stored = Platform::SodiumDataProtection().protect(QStringLiteral("secret"));
    }
    // The same protected value is stored under both password keys, with CheckBox_16 set to 0.
    writeSettings(QStringLiteral("[Form1]\r\nCheckBox_16=0\r\nmot_passe_zip=%1\r\nmot_de_passe=%1\r\n")
                      .arg(stored)
                      .toUtf8());
    Ui::TForm1 &w = start();
    EXPECT_TRUE(w.optionsPage()->mot_passe_zip->text().isEmpty());
    // Both unreadable passwords are listed in a single message, shown once after start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs->asked.size() == 1; })) << dialogs->asked.size();
    EXPECT_TRUE(dialogs->asked.first().contains(QStringLiteral("- Mot de passe pour la compression zip")));
    EXPECT_TRUE(dialogs->asked.first().contains(QStringLiteral("- Mot de passe (messagerie)")));

    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("source"));
    const QString target = work.filePath(QStringLiteral("cible"));
    QDir().mkpath(source);
    QDir().mkpath(target);
    QFile file(source + QStringLiteral("/a.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("contenu");
    file.close();
    w.editorPage()->Edit13->setText(source);
    w.editorPage()->Edit14->setText(target);
    // Clicking the JvXPBar3 header is expected to attempt the backup of Edit13 to Edit14. The
    // checks below show that it left no archive, logged the decryption failure and left the job
    // idle.
    w.editorPage()->JvXPBar3->header()->click();
    EXPECT_FALSE(QFile::exists(target + QLatin1Char('/') + Core::ZipArchiveName(source)));
    EXPECT_TRUE(historyOf(w).join(u'\n').contains(QStringLiteral("ne peut plus être déchiffré")));
    EXPECT_TRUE(w.job().idle());

    // The stored values stay in the file for a key that may yet come back.
    dialogs->answers = {Platform::Dialogs::Answer::Yes};
    EXPECT_TRUE(w.close());
    EXPECT_EQ(dialogs->asked.size(), 2) << "told once, then the close question";
    // The protected value appears twice in the saved file, once for each key, so it is kept and
    // not replaced by an empty password.
    EXPECT_EQ(QString::fromUtf8(bytesOf(dataFile(QStringLiteral("serie.ini")))).count(stored), 2);
}

TEST_F(StartupTest, TheEditorsTargetComesBackWithTheDeviceBox)
{
    // A first start, saved and started again, must still have no target when no device was chosen.
    start();
    EXPECT_TRUE(window->editorPage()->Edit14->text().isEmpty());
    window->settingsStore().EcrireIni();
    window.reset();
    Ui::TForm1 &again = start();
    EXPECT_TRUE(again.editorPage()->Edit14->text().isEmpty()) << "nothing chosen, no target";

    window.reset();
    // Two items with ItemIndex=1 select the second. Its text, including the trailing " - ",
    // becomes the target exactly as stored.
    writeSettings("[Form1]\r\n[Form1ComboBox_1]\r\nL0=/media/alice/CLE - CLE - 402\r\nL1=/media/bob/X - "
                  "\r\nItemIndex=1\r\n");
    Ui::TForm1 &w = start();
    EXPECT_EQ(w.editorPage()->Edit14->text(), QStringLiteral("/media/bob/X - "));
    w.editorPage()->Edit13->setText(QStringLiteral("/home/alice/Documents"));
    // A source and a target are enough to enable Button31.
    EXPECT_TRUE(w.editorPage()->Button31->isEnabled());

    // Earlier versions stored their placeholder as an item: it is no target, and it goes.
    window.reset();
    // Item L1 holds the placeholder text as an older file stored it. It is dropped on load,
    // leaving one item and no current text.
    writeSettings("[Form1]\r\n[Form1ComboBox_1]\r\nL0=/media/alice/CLE - CLE - 402\r\n"
                  "L1=Choisir votre cl\xc3\xa9 USB, disque USB ect....\r\nItemIndex=1\r\n");
    Ui::TForm1 &old = start();
    EXPECT_TRUE(old.editorPage()->Edit14->text().isEmpty());
    EXPECT_EQ(old.editorPage()->ComboBox_1->count(), 1);
    EXPECT_TRUE(old.editorPage()->ComboBox_1->currentText().isEmpty());
}

TEST_F(StartupTest, AScheduleLineTooLongIsReportedAndTheOthersLoad)
{
    writeSettings();
    // The middle line is 1 << 20 = 1048576 bytes of 'x'. It is reported and skipped, the lines
    // around it still load, and the row numbers skip the rejected line (001, then 003).
    const QByteArray content = "\r\n0|0|0|0|0|0|0|0|0|/a|*.*|/b|1|\r\n" + QByteArray(1 << 20, 'x') +
                               "\r\n0|0|0|0|0|0|0|0|0|/c|*.*|/d|1|\r\n";
    QFile lines(dataFile(QStringLiteral("cron-qv.dat")));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    lines.write(content);
    lines.close();

    Ui::TForm1 &w = start();
    const QTreeWidget *rows = w.scheduleListPage()->ListView2;
    ASSERT_EQ(rows->topLevelItemCount(), 2);
    EXPECT_EQ(rows->topLevelItem(0)->text(0), QStringLiteral("001"));
    EXPECT_EQ(rows->topLevelItem(1)->text(0), QStringLiteral("003"));
    EXPECT_TRUE(historyOf(w).join(u'\n').contains(
        QStringLiteral("Ligne 2 de %1 trop longue").arg(dataFile(QStringLiteral("cron-qv.dat")))));
    // Loading must leave the schedule file byte for byte as written, the rejected line included.
    EXPECT_EQ(bytesOf(dataFile(QStringLiteral("cron-qv.dat"))), content);
}

} // namespace
