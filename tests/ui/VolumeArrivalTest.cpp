#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ConnectionPromptFixture.h"
#include "platform/LinuxVolumeMonitor.h"
#include "support/QtPrinters.h"
#include "support/RootMount.h"
#include "ui/EditorPage.h"

namespace {

using VolumeArrivalTest = ConnectionPromptTest;

TEST_F(VolumeArrivalTest, AMountUnderMediaSlidesThePromptInWhenALineNamesIt)
{
    const QString folder = QStringLiteral("/media/kv prompt %1").arg(::getpid());
    const QString entry =
        QString(folder).replace(QLatin1Char(' '), QStringLiteral("\\040")) + QStringLiteral(" - ");
    services.volumes = std::make_unique<Platform::LinuxVolumeMonitor>();
    startWithLines({scheduleLine(QStringLiteral("/home/a"), entry)});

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
