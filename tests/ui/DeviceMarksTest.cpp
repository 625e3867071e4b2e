// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>

#include "devices/DeviceList.h"
#include "settings/SvgEditIni.h"
#include "ui/ConnectionPromptFixture.h"
#include "ui/EditorPage.h"

namespace {

// The device list tells the sticks plugged in now from those only remembered,
// forgets one on request, and shows mount points as a person reads them.
class DeviceMarksTest : public ConnectionPromptTest
{
protected:
    QComboBox *list() const { return window->editorPage()->ComboBox_1; }
    QVariant plugged(const QString &entry) const
    {
        return list()->itemData(list()->findText(entry), Devices::DeviceList::PluggedRole);
    }
    QString settingsText() const
    {
        QFile file(dataFile(QStringLiteral("serie.ini")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(DeviceMarksTest, PluggedAndRememberedDevicesAreToldApartAndFollowTheMounts)
{
    start();
    volumes->mounted = {volumeOf(kOther)};
    arrive(kOther);
    arrive(kStick);
    EXPECT_EQ(plugged(kOther), QVariant(true));
    EXPECT_EQ(plugged(kStick), QVariant(false)) << "only the mounts say what is plugged in";
    EXPECT_EQ(list()->itemData(list()->findText(kStick), Qt::ToolTipRole).toString(),
              QStringLiteral("Mémorisé, non branché"));
    // The picture's meaning for a screen reader too.
    EXPECT_EQ(list()->itemData(list()->findText(kStick), Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("Mémorisé, non branché"));

    volumes->mounted = {volumeOf(kStick)};
    emit volumes->mountsChanged();
    EXPECT_EQ(plugged(kOther), QVariant(false));
    EXPECT_EQ(plugged(kStick), QVariant(true));

    // At the next start the remembered devices come back, marked by what is mounted then.
    window.reset();
    volumes->mounted.clear();
    start();
    EXPECT_EQ(itemsOf(list()), (QStringList{kStick, kOther}));
    EXPECT_EQ(plugged(kStick), QVariant(false));
    EXPECT_EQ(plugged(kOther), QVariant(false));
}

TEST_F(DeviceMarksTest, MountPointsReadUnescapedWhileTheStoredEntriesKeepTheirEscapes)
{
    start();
    arrive(kStick);
    EXPECT_EQ(list()->currentText(), QStringLiteral("/media/alice/CLE USB - CLE USB - 402"));
    EXPECT_EQ(window->editorPage()->Edit14->text(), kStick) << "the target keeps the stored entry";
    EXPECT_EQ(list()->itemText(list()->findText(kStick)), kStick);
    const QModelIndex index = list()->model()->index(list()->findText(kStick), 0);
    const auto *delegate = qobject_cast<QStyledItemDelegate *>(list()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->displayText(index.data(), QLocale()),
              QStringLiteral("/media/alice/CLE USB - CLE USB - 402"))
        << "the open list reads unescaped too";

    // Choosing the entry, as the user reads it, gives the target its stored form.
    window->editorPage()->Edit14->clear();
    const int stick = list()->findText(kStick);
    list()->setCurrentIndex(stick);
    emit list()->activated(stick);
    EXPECT_EQ(window->editorPage()->Edit14->text(), kStick);
    EXPECT_EQ(list()->currentText(), QStringLiteral("/media/alice/CLE USB - CLE USB - 402"));

    window->settingsStore().EcrireIni();
    EXPECT_TRUE(settingsText().contains(kStick)) << settingsText().toStdString();
    EXPECT_FALSE(settingsText().contains(QStringLiteral("CLE USB - CLE USB")))
        << settingsText().toStdString();
}

TEST_F(DeviceMarksTest, ForgettingADeviceTakesItOutOfTheStoredList)
{
    start();
    arrive(kOther);
    arrive(kStick);
    QToolButton *forget = window->editorPage()->forgetDevice;
    ASSERT_TRUE(forget->isEnabled()) << "the stick shown is in the list";

    forget->click();
    EXPECT_EQ(itemsOf(list()), (QStringList{kOther}));
    EXPECT_TRUE(list()->currentText().isEmpty());
    EXPECT_TRUE(window->editorPage()->Edit14->text().isEmpty()) << "the target named the forgotten stick";
    EXPECT_FALSE(forget->isEnabled());
    EXPECT_FALSE(settingsText().contains(kStick)) << "saved at once";
    EXPECT_TRUE(settingsText().contains(kOther));

    // A typed folder is no device: nothing to forget.
    QTest::keyClicks(list()->lineEdit(), QStringLiteral("/srv/sauvegardes"));
    EXPECT_FALSE(forget->isEnabled());

    // Plugged in again, it comes back.
    arrive(kStick);
    EXPECT_EQ(itemsOf(list()), (QStringList{kStick, kOther}));
}

} // namespace
