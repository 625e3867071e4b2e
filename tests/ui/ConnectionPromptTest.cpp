#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/LinuxVolumeMonitor.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "support/RootMount.h"
#include "ui/EditorPage.h"
#include "ui/HistoryPage.h"
#include "ui/OptionsPage.h"
#include "ui/TForm4.h"

namespace {

const QString kPlaceholder = QStringLiteral("Choisir votre clé USB, disque USB ect....");
const QString kStick = QStringLiteral("/media/alice/CLE\\040USB - CLE USB - 402");
const QString kStickFolder = QStringLiteral("/media/alice/CLE USB");
const QString kOther = QStringLiteral("/media/alice/Zeta - Zeta - 7");

QString line(const QString &source, const QString &target, const QString &filter = QStringLiteral("*.*"),
             const QString &subfolders = QStringLiteral("1"))
{
    return QStringLiteral("0|0|0|0|0|0|0|0|0|%1|%2|%3|%4|").arg(source, filter, target, subfolders);
}

QStringList itemsOf(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

QStringList itemsOf(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

class ConnectionPromptTest : public MainWindowFixture
{
protected:
    // A later start with these backup lines in the schedule file.
    Ui::TForm1 &startWithLines(const QStringList &lines)
    {
        writeSettings();
        QFile schedule(dataFile(QStringLiteral("cron-qv.dat")));
        EXPECT_TRUE(schedule.open(QIODevice::WriteOnly));
        schedule.write(
            (QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        schedule.close();
        return start();
    }

    // entry: designation " - " label " - " serial, as a stick would arrive.
    void arrive(const QString &entry, int flags = 0)
    {
        const QStringList parts = entry.split(QStringLiteral(" - "));
        Platform::VolumeArrival arrival;
        arrival.designation = parts.at(0);
        arrival.hasInformation = true;
        arrival.label = parts.at(1);
        arrival.serial = parts.at(2).toUInt();
        arrival.flags = flags;
        emit volumes->volumeArrived(arrival);
    }

    // Waits for the slide-in to end with the window up in the corner.
    bool promptShown()
    {
        Ui::TForm4 *prompt = window->Form4;
        return QTest::qWaitFor([prompt] { return prompt->isVisible() && !prompt->Timer1->isActive(); },
                               5000) &&
               prompt->height() == 173 + 2;
    }

    Ui::TForm4 &prompt() { return *window->Form4; }
    QListWidget &queue() { return *window->TabSheet1->ListBox3; }
};

TEST_F(ConnectionPromptTest, ArrivalsOfOpticalMediaAndNetworkVolumesAreIgnored)
{
    Ui::TForm1 &w = startWithLines({line(QStringLiteral("/home/a"), kStick)});
    for (const int flags : {1, 2, 3}) {
        arrive(kStick, flags);
        EXPECT_EQ(itemsOf(w.TabSheet2->ComboBox_1), QStringList()) << flags;
        EXPECT_TRUE(w.TabSheet2->Edit14->text().isEmpty()) << flags;
        EXPECT_FALSE(prompt().Timer1->isActive()) << flags;
        EXPECT_EQ(prompt().ListBox1->count(), 0) << flags;
        EXPECT_EQ(sound->beeps, 0) << flags;
    }
}

TEST_F(ConnectionPromptTest, TheSameEntryTwiceIsListedOnceAndThePlaceholderSortsByItsText)
{
    Ui::TForm1 &w = start(); // the first run lists the placeholder
    arrive(kOther);
    arrive(kStick);
    arrive(kStick);
    arrive(QString(kStick).toUpper()); // equal without case: kept once

    QComboBox *list = w.TabSheet2->ComboBox_1;
    EXPECT_EQ(itemsOf(list), (QStringList{kStick, kOther, kPlaceholder}));
    EXPECT_EQ(w.TabSheet2->Edit14->text(), QString(kStick).toUpper());
    EXPECT_EQ(list->currentText(), QString(kStick).toUpper());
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
    QComboBox *list = w.TabSheet2->ComboBox_1;
    const int placeholder = list->findText(kPlaceholder);
    list->setCurrentIndex(placeholder);
    emit list->activated(placeholder);
    EXPECT_EQ(w.TabSheet2->Edit14->text(), kPlaceholder);

    list->lineEdit()->clear();
    QTest::keyClicks(list->lineEdit(), QStringLiteral("/srv/mes sauvegardes"));
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w.TabSheet2->Edit14->text(), QStringLiteral("/srv/mes sauvegardes"));
    EXPECT_EQ(list->count(), 2) << "a typed target is not added to the list";
}

TEST_F(ConnectionPromptTest, MatchingLinesAreOfferedInScheduleOrderAndYesQueuesThem)
{
    startWithLines({line(QStringLiteral("/home/a"), kStick), line(QStringLiteral("/home/b"), kOther),
                    line(QStringLiteral("/home/c d"), kStick, QStringLiteral("*.doc"), QStringLiteral("0"))});
    arrive(kStick);
    const QStringList offered = {QStringLiteral("/home/a|/media/alice/CLE USB|*.*|1"),
                                 QStringLiteral("/home/c d|/media/alice/CLE USB|*.doc|0")};
    EXPECT_EQ(itemsOf(prompt().ListBox1), offered);
    EXPECT_EQ(prompt().Label3->text(), kStickFolder);
    EXPECT_EQ(prompt().Timer1->interval(), 500);

    ASSERT_TRUE(promptShown());
    const QRect area = prompt().screen()->availableGeometry();
    EXPECT_EQ(prompt().geometry().right(), area.right());
    EXPECT_EQ(prompt().geometry().bottom(), area.bottom());
    EXPECT_EQ(prompt().width(), 208);
    EXPECT_TRUE(prompt().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(prompt().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(prompt().Label1->text(), QStringLiteral("Sauvegarde programmée !"));
    EXPECT_EQ(prompt().Label4->text(), QStringLiteral("Sur l'unitée :"));
    EXPECT_EQ(sound->beeps, 2) << "the arrival and the slide-in";
    EXPECT_FALSE(prompt().ProgressBar1->isVisible());

    // Enter answers "Oui".
    prompt().activateWindow();
    QTest::keyClick(&prompt(), Qt::Key_Return);
    EXPECT_EQ(itemsOf(&queue()), offered);
    EXPECT_EQ(prompt().ListBox1->count(), 0);
    EXPECT_EQ(prompt().Label2->text(), QStringLiteral("Sauvegarde en cours"));
    EXPECT_FALSE(prompt().Button1->isEnabled());
    EXPECT_FALSE(prompt().Button2->isEnabled());
    EXPECT_TRUE(prompt().ProgressBar1->isVisible() && prompt().ProgressBar2->isVisible());
    EXPECT_EQ(window->TabSheet1->Edit24->text(), QStringLiteral("0"));
    EXPECT_TRUE(prompt().Timer2->isActive());
    EXPECT_EQ(prompt().Timer2->interval(), 5000);
}

TEST_F(ConnectionPromptTest, ASecondDeviceWhileTheQuestionShowsIsAddedToTheOffer)
{
    startWithLines({line(QStringLiteral("/home/a"), kStick), line(QStringLiteral("/home/b"), kOther)});
    arrive(kStick);
    ASSERT_TRUE(promptShown());
    arrive(kOther);
    EXPECT_TRUE(prompt().Timer1->isActive()) << "the window slides in again";
    EXPECT_EQ(prompt().Label3->text(), QStringLiteral("/media/alice/Zeta"));
    ASSERT_TRUE(promptShown());
    EXPECT_EQ(sound->beeps, 4);

    QTest::mouseClick(prompt().Button1, Qt::LeftButton);
    EXPECT_EQ(itemsOf(&queue()), (QStringList{QStringLiteral("/home/a|/media/alice/CLE USB|*.*|1"),
                                              QStringLiteral("/home/b|/media/alice/Zeta|*.*|1")}));
}

TEST_F(ConnectionPromptTest, NoDropsTheOfferAndTheWholeQueue)
{
    startWithLines({line(QStringLiteral("/home/a"), kStick)});
    queue().addItem(QStringLiteral("/home/x|/media/y|*.*|1")); // waiting, not started
    arrive(kStick);
    ASSERT_TRUE(promptShown());

    QTest::mouseClick(prompt().Button2, Qt::LeftButton);
    EXPECT_FALSE(prompt().isVisible());
    EXPECT_EQ(prompt().ListBox1->count(), 0);
    EXPECT_EQ(queue().count(), 0);
    EXPECT_FALSE(prompt().Timer2->isActive());
    EXPECT_TRUE(dialogs->asked.isEmpty());
}

TEST_F(ConnectionPromptTest, YesThenTheCornerButtonStillEndsWithTheRemovalOffer)
{
    Ui::TForm1 &w = startWithLines({line(QStringLiteral("/home/a"), kStick)});
    w.TabSheet9->supp_peri->setChecked(true);
    arrive(kStick);
    ASSERT_TRUE(promptShown());
    QTest::mouseClick(prompt().Button1, Qt::LeftButton);
    QTest::mouseClick(prompt().SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(prompt().isVisible());
    EXPECT_TRUE(prompt().Button1->isEnabled() && prompt().Button2->isEnabled());
    EXPECT_FALSE(prompt().ProgressBar1->isVisibleTo(&prompt()));
    EXPECT_TRUE(prompt().Timer2->isActive()) << "the poll goes on in the background";

    // The queue runner takes the request; the job runs, adds files, writes its archive.
    QLineEdit *idle = w.TabSheet1->Edit12;
    queue().clear();
    idle->setText(QStringLiteral("false"));
    prompt().prompt().Timer2Timer();
    idle->setText(QStringLiteral("true"));
    w.statusPanels.at(2)->setText(QStringLiteral("3"));
    w.TabSheet1->Edit24->setText(QStringLiteral("40"));
    prompt().prompt().Timer2Timer();
    EXPECT_TRUE(prompt().Timer2->isActive()) << "the archive is not written out yet";
    EXPECT_TRUE(dialogs->asked.isEmpty());

    w.TabSheet1->Edit24->setText(QStringLiteral("100"));
    dialogs->answers = {Platform::Dialogs::Answer::Yes};
    prompt().prompt().Timer2Timer();
    EXPECT_FALSE(prompt().Timer2->isActive());
    EXPECT_TRUE(prompt().Label3->text().isEmpty());
    EXPECT_EQ(prompt().Label2->text(), QStringLiteral("Voulez-vous démarrer la sauvegarde ?"));
    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_TRUE(dialogs->asked.first().contains(kStickFolder)) << dialogs->asked.first().toStdString();
    EXPECT_EQ(eject->ejected, QStringList{kStickFolder});
}

TEST_F(ConnectionPromptTest, TheRemovalOfferFollowsTheOptionAndShowsAFailedEject)
{
    struct Case
    {
        bool option;
        Platform::Dialogs::Answer answer;
        const char *ejectError;
        int asked; // questions and messages shown
        bool ejected;
    } cases[] = {
        {false, Platform::Dialogs::Answer::Yes, "", 0, false},
        {true, Platform::Dialogs::Answer::No, "", 1, false},
        {true, Platform::Dialogs::Answer::Yes, "Le périphérique est occupé.", 2, true},
    };
    Ui::TForm1 &w = startWithLines({line(QStringLiteral("/home/a"), kStick)});
    for (const Case &c : cases) {
        dialogs->asked.clear();
        dialogs->answers = {c.answer};
        eject->ejected.clear();
        eject->error = QString::fromUtf8(c.ejectError);
        w.TabSheet9->supp_peri->setChecked(c.option);
        arrive(kStick);
        prompt().Timer1->stop(); // answered before it slides in
        prompt().prompt().Button1Click();
        queue().clear(); // the runner took the request, the job has ended
        prompt().prompt().Timer2Timer();

        EXPECT_FALSE(prompt().Timer2->isActive());
        ASSERT_EQ(dialogs->asked.size(), c.asked) << c.ejectError;
        EXPECT_EQ(eject->ejected.size(), c.ejected ? 1 : 0);
        if (c.asked == 2) {
            EXPECT_EQ(dialogs->asked.at(1), eject->error);
        }
    }
}

TEST_F(ConnectionPromptTest, AMountUnderMediaSlidesThePromptInWhenALineNamesIt)
{
    const QString folder = QStringLiteral("/media/kv prompt %1").arg(::getpid());
    const QString entry =
        QString(folder).replace(QLatin1Char(' '), QStringLiteral("\\040")) + QStringLiteral(" - ");
    services.volumes = std::make_unique<Platform::LinuxVolumeMonitor>();
    startWithLines({line(QStringLiteral("/home/a"), entry)});

    RootMount stick(folder);
    if (!stick.problem().isEmpty())
        GTEST_SKIP() << stick.problem().toStdString();
    ASSERT_TRUE(promptShown());
    EXPECT_EQ(prompt().Label3->text(), folder);
    EXPECT_EQ(itemsOf(prompt().ListBox1), QStringList{QStringLiteral("/home/a|%1|*.*|1").arg(folder)});
    EXPECT_EQ(window->TabSheet2->Edit14->text(), entry);
    QTest::mouseClick(prompt().Button2, Qt::LeftButton);

    // A mount that no line names only beeps.
    const int beeps = sound->beeps;
    RootMount other(QStringLiteral("/media/kv other %1").arg(::getpid()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sound->beeps == beeps + 1; }, 5000));
    EXPECT_FALSE(prompt().Timer1->isActive());
    EXPECT_EQ(prompt().ListBox1->count(), 0);
}

} // namespace
