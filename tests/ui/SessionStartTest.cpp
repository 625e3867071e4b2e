// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "settings/SvgEditIni.h"
#include "support/MainWindowFixture.h"

namespace {

// A missing or unreadable file gives an empty array, so the contains checks below fail instead of
// the test stopping on an error.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The option "Démarrer avec la session" of the real window, on the user's own autostart folder.
class SessionStartTest : public MainWindowFixture
{
protected:
    // Members are built before this body runs, so m_systemDirs already names a fresh, empty
    // temporary folder. The previous value is kept for the destructor to put back.
    SessionStartTest()
    {
        // No entry for all users of this machine gets in the way.
        m_savedDirs = qgetenv("XDG_CONFIG_DIRS");
        // With the system configuration search path pointing at an empty folder, only the entry in
        // the fake home can count.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_systemDirs.path()));
    }
    ~SessionStartTest() override { qputenv("XDG_CONFIG_DIRS", m_savedDirs); }

    // The entry lives under the fixture's temporary home, never in the real user's configuration.
    QString entry() const { return home.path() + QStringLiteral("/.config/autostart/kestrivane.desktop"); }
    static QCheckBox *option(Ui::TForm1 &window)
    {
        // findChild returns nullptr when no check box has that name. The first test asserts on
        // this before using it.
        return window.findChild<QCheckBox *>(QStringLiteral("CheckBoxSession"));
    }

private:
    QTemporaryDir m_systemDirs;
    QByteArray m_savedDirs;
};

TEST_F(SessionStartTest, TheFirstStartAddsTheUsersEntryAndTheOptionTakesItAwayAndBack)
{
    Ui::TForm1 &w = start();
    QCheckBox *box = option(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Démarrer avec la session"));
    EXPECT_TRUE(box->isChecked());
    // The expected Exec line quotes the path of the test binary's folder followed by the program
    // name, then adds --autostart. The newlines on both sides make it match a whole line only.
    const QByteArray exec = "\nExec=\"" + QFile::encodeName(QCoreApplication::applicationDirPath()) +
                            "/Kestrivane\" --autostart\n";
    EXPECT_TRUE(bytesOf(entry()).contains(exec)) << bytesOf(entry()).toStdString();
    const qsizetype asked = dialogs->asked.size();

    box->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(QFile::exists(entry()));

    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(bytesOf(entry()).contains(exec));
    EXPECT_EQ(dialogs->asked.size(), asked);
}

TEST_F(SessionStartTest, ALaterStartShowsTheUsersChoiceAndWritesNothing)
{
    // A settings file makes this a later start, which writes no autostart entry.
    writeSettings();
    Ui::TForm1 &w = start();
    EXPECT_FALSE(option(w)->isChecked());
    EXPECT_FALSE(QFile::exists(entry()));
    // Not a setting of serie.ini: the entry alone holds the choice.
    w.settingsStore().EcrireIni();
    EXPECT_FALSE(bytesOf(dataFile(QStringLiteral("serie.ini"))).contains("CheckBoxSession"));
}

TEST_F(SessionStartTest, AnEntryThatCannotBeWrittenIsSaidAndTheBoxShowsTheTruth)
{
    writeSettings();
    // A file where the autostart folder should be.
    QDir().mkpath(home.path() + QStringLiteral("/.config"));
    // A plain file at the autostart folder's path makes it impossible to create the entry inside
    // it.
    QFile blocker(home.path() + QStringLiteral("/.config/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Ui::TForm1 &w = start();
    const qsizetype asked = dialogs->asked.size();
    option(w)->click();
    EXPECT_FALSE(option(w)->isChecked());
    // The failure must produce exactly one message, and the box must fall back to unticked.
    ASSERT_EQ(dialogs->asked.size(), asked + 1);
    EXPECT_TRUE(dialogs->asked.last().startsWith(
        QStringLiteral("Le démarrage avec la session n'a pas pu être changé : ")));
}

} // namespace
