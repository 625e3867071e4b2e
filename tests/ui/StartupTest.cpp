#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "lang/LangFile.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "ui/EditorPage.h"
#include "ui/OptionsPage.h"
#include "ui/PlanningPage.h"

namespace {

using StartupTest = MainWindowFixture;

bool inTray(const Ui::TForm1 &window)
{
    return !window.isVisible() || window.isMinimized();
}

TEST_F(StartupTest, FirstStartOpensTheHelpAndStaysOnTheEditor)
{
    Ui::TForm1 &w = start();
    EXPECT_TRUE(w.firstRun());
    EXPECT_TRUE(QDir(home.dataFolder()).exists());
    ASSERT_EQ(shell->opened.size(), 1);
    EXPECT_TRUE(shell->opened.first().endsWith(QStringLiteral("/Kestrivane.html")));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet2);
    EXPECT_FALSE(w.Timer2->isActive());
    EXPECT_TRUE(w.Timer3->isActive());
    EXPECT_EQ(w.Timer3->interval(), 6000);

    // First-run values, the rest of the check boxes ticked by the empty settings file.
    EXPECT_FALSE(w.TabSheet9->CheckBox_16->isChecked());
    EXPECT_FALSE(w.TabSheet9->compression_2->isChecked());
    EXPECT_FALSE(w.TabSheet9->compression_3->isChecked());
    EXPECT_TRUE(w.TabSheet9->compression_1->isChecked());
    EXPECT_TRUE(w.TabSheet9->CheckBox_13->isChecked());
    EXPECT_EQ(w.TabSheet9->SpinEdit_1->value(), 15);
    ASSERT_EQ(w.TabSheet2->ComboBox_1->count(), 1);
    EXPECT_EQ(w.TabSheet2->ComboBox_1->itemText(0),
              QStringLiteral("Choisir votre clé USB, disque USB ect...."));
    for (QCheckBox *day : w.TabSheet10->dayBoxes())
        EXPECT_FALSE(day->isChecked()) << day->objectName().toStdString();

    QTest::qWait(1300);
    EXPECT_FALSE(inTray(w)) << "the first start leaves the window on screen";
}

TEST_F(StartupTest, AStartWithSettingsGoesToTheTrayAndSaves)
{
    writeSettings("[Form1]\r\nCheckLundi=1\r\nSpinEdit_1=20\r\n");
    Ui::TForm1 &w = start();
    EXPECT_FALSE(w.firstRun());
    EXPECT_TRUE(shell->opened.isEmpty());
    EXPECT_EQ(w.TabSheet9->SpinEdit_1->value(), 20);
    EXPECT_FALSE(w.TabSheet10->CheckLundi->isChecked()) << "day boxes are unticked at every start";
    EXPECT_EQ(w.TabSheet9->CheckBox_16->isChecked(), true);

    QTRY_VERIFY_WITH_TIMEOUT(inTray(w), 5000);
    QFile settings(dataFile(QStringLiteral("serie.ini")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray saved = settings.readAll();
    EXPECT_TRUE(saved.contains("SpinEdit_1=20\r\n"));
    EXPECT_TRUE(saved.contains("[Form1ComboBox_1]\r\n"));
}

TEST_F(StartupTest, TheCloseQuestionSendsBackToTheTrayOrEnds)
{
    writeSettings();
    Ui::TForm1 &w = start();
    QFile::remove(dataFile(QStringLiteral("serie.ini")));

    dialogs->answers = {Platform::Dialogs::Answer::No};
    EXPECT_FALSE(w.close());
    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_EQ(dialogs->asked.first(),
              QStringLiteral("Voulez-vous quitter Kestrivane ?\n\nSi vous quittez maintenant, "
                             "les sauvegardes ne pourront plus s'effectuées"));
    EXPECT_TRUE(inTray(w));
    EXPECT_TRUE(QFile::exists(dataFile(QStringLiteral("serie.ini"))));

    QFile::remove(dataFile(QStringLiteral("serie.ini")));
    w.ShowMainWindow();
    dialogs->answers = {Platform::Dialogs::Answer::Closed}; // the box closed without choosing ends too
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(QFile::exists(dataFile(QStringLiteral("serie.ini"))));
}

TEST_F(StartupTest, TheLanguageComesFromTheFirstArgumentAtFirstActivation)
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
        Ui::TForm1 &w = start(c.arguments);
        EXPECT_TRUE(w.languageName().isEmpty());
        QApplication::setActiveWindow(&w);
        QTRY_COMPARE(w.languageName(), c.expected);
        window.reset();
    }
}

} // namespace
