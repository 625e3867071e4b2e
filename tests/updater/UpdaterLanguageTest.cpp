// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QVersionNumber>

#include "UpdatePeers.h"
#include "lang/LangFile.h"
#include "support/FrenchTexts.h"
#include "support/QtPrinters.h"
#include "support/RecordingShell.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "updater/UpdateMessages.h"
#include "updater/UpdateWindow.h"

namespace {

// This build's version from the build definition; signed as the release's version, it means no
// newer release.
const QVersionNumber kBuild = QVersionNumber::fromString(QStringLiteral(KESTRIVANE_PROJECT_VERSION));

// The sections of the lang.ini shipped with the program, by section name and then by key.
QHash<QString, QHash<QString, QString>> shippedSections()
{
    return langSections(QStringLiteral(KESTRIVANE_SHIPPED_LANG_INI));
}

// Finds a child control by object name; null when there is none of that type.
template <typename Control> Control *named(QWidget &window, const char *name)
{
    return window.findChild<Control *>(QString::fromLatin1(name));
}

// The Update window as its program starts it: lang.ini installed, its texts chosen like the main
// window's, on a desktop of the test's language.
class UpdaterLanguageTest : public ::testing::Test
{
protected:
    // The server and the key are needed; lang.ini is copied into the home's data folder as
    // installed, and the installation gets a program file to update.
    void SetUp() override
    {
        ASSERT_TRUE(site.problem().isEmpty()) << site.problem().toStdString();
        ASSERT_TRUE(key.problem().isEmpty()) << key.problem().toStdString();
        QDir().mkpath(home.dataFolder());
        ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRIVANE_SHIPPED_LANG_INI),
                                home.dataFolder() + QStringLiteral("/lang.ini")));
        QDir().mkpath(folder);
        QFile program(folder + QStringLiteral("/Kestrivane"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("installed program");
    }
    // Restores the default locale taken when the fixture was made, since tests change it.
    void TearDown() override { QLocale::setDefault(m_previous); }

    std::unique_ptr<Updater::UpdateWindow> makeWindow(const QString &url)
    {
        // Every window shares the folder, key, shell and dialogs; only the site's address differs.
        auto window = std::make_unique<Updater::UpdateWindow>(folder, url, key.publicKey(), shell, dialogs,
                                                              Lang::interfaceMessages());
        window->show();
        return window;
    }
    // Runs the update, then takes every text the window and its messages showed.
    void runAndCollect(QWidget &window, QStringList &texts)
    {
        QTest::mouseClick(named<QPushButton>(window, "BitBtn1"), Qt::LeftButton);
        collectTexts(&window, texts);
        // The questions the scripted dialogs were asked are taken, then cleared so that a later
        // run does not count them again.
        texts += dialogs.asked;
        dialogs.asked.clear();
    }

    TempHome home;
    TestSite site;
    SigningKey key;
    QTemporaryDir outer;
    QString folder = outer.filePath(QStringLiteral("installation"));
    ScriptedDialogs dialogs;
    RecordingShell shell;

private:
    // The default locale at the fixture's construction.
    QLocale m_previous;
};

TEST_F(UpdaterLanguageTest, NoFrenchTextInTheUpdateProgramOfAnotherDesktopLanguage)
{
    const QHash<QString, QHash<QString, QString>> sections = shippedSections();
    ASSERT_TRUE(sections.contains(QStringLiteral("FRENCH")));
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // The port was free and its listener is closed, so nothing answers there.
    const QString nowhere = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();

    for (const auto &[locale, section] :
         {std::pair{QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("ENGLISH")},
          std::pair{QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("SPANISH")}}) {
        SCOPED_TRACE(section.toStdString());
        // The default locale plays the desktop's language.
        QLocale::setDefault(locale);
        const QHash<QString, QString> language = sections.value(section);
        QStringList texts;

        // The window as it opens, its button's hint included.
        auto window = makeWindow(site.url());
        collectTexts(window.get(), texts);
        texts.append(named<QPushButton>(*window, "BitBtn1")->toolTip());
        // No new version: the release is this build.
        site.put(QStringLiteral("kestrivane/update.html"), "2026-06-01\r\n");
        ASSERT_TRUE(
            writeZip(site.path(QStringLiteral("rv/Kestrivane.zip")), {{QStringLiteral("Kestrivane"), "x"}}));
        ASSERT_TRUE(key.sign(site.path(QStringLiteral("rv/Kestrivane.zip")), false,
                             QStringLiteral("version:") + kBuild.toString()));
        runAndCollect(*window, texts);
        // The label shows the no-new-version text with the program name, then the online text,
        // both from the language's section.
        EXPECT_EQ(named<QLabel>(*window, "Label1")->text(),
                  language.value(QStringLiteral("updatenonewversion")).arg(QStringLiteral("Kestrivane")) +
                      QLatin1Char('\n') + language.value(QStringLiteral("updatenonewversiononline")));
        // A page whose first line is no date: a message.
        site.put(QStringLiteral("kestrivane/update.html"), "bientôt\r\n");
        // Each case runs in a fresh window.
        runAndCollect(*makeWindow(site.url()), texts);
        // A release without its signature: a message.
        site.put(QStringLiteral("kestrivane/update.html"), "2099-01-01\r\n");
        // A date far ahead makes the release look newer, while its signature is gone.
        QFile::remove(site.path(QStringLiteral("rv/Kestrivane.zip.minisig")));
        runAndCollect(*makeWindow(site.url()), texts);
        // A site that does not answer.
        runAndCollect(*makeWindow(nowhere), texts);
        // No program to update.
        QFile::rename(folder + QStringLiteral("/Kestrivane"), folder + QStringLiteral("/Kestrivane.old"));
        runAndCollect(*makeWindow(site.url()), texts);
        QFile::rename(folder + QStringLiteral("/Kestrivane.old"), folder + QStringLiteral("/Kestrivane"));

        // The walk met the language's own words, a line of each message at a time.
        QStringList shown;
        // Texts are split into lines, empty ones skipped, so each message line is matched on its
        // own.
        for (const QString &text : texts)
            shown += text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Each of these keys' texts must have been shown in the current language.
        for (const char *key : {"updatequit", "updatecheckconnection", "updatemissingprogram",
                                "updatenotinstalled", "updateinvitationclick"}) {
            const QString expected = language.value(QString::fromLatin1(key));
            EXPECT_TRUE(shown.contains(expected))
                << key << " \"" << expected.toStdString() << "\" not in " << shown.join(" | ").toStdString();
        }
        EXPECT_EQ(frenchAmong(shown, frenchOnly(sections.value(QStringLiteral("FRENCH")), language)),
                  QStringList());
    }
}

TEST_F(UpdaterLanguageTest, TheLanguageChosenInTheMainWindowWinsOverTheDesktops)
{
    // An English desktop, so that only the settings can choose Spanish.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QFile settings(home.dataFolder() + QStringLiteral("/serie.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // Edit_20 of Form1 in serie.ini names the language chosen in the main window.
    settings.write("[Form1]\r\nEdit_20=SPANISH\r\n");
    settings.close();
    auto window = makeWindow(site.url());
    EXPECT_EQ(named<QPushButton>(*window, "BitBtn2")->text(), QStringLiteral("Salir"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Actualización de Kestrivane"));

    // Without lang.ini every text is the program's own French.
    QFile::remove(home.dataFolder() + QStringLiteral("/lang.ini"));
    auto french = makeWindow(site.url());
    EXPECT_EQ(named<QPushButton>(*french, "BitBtn2")->text(), QStringLiteral("Quitter"));
}

TEST_F(UpdaterLanguageTest, EveryTextOfTheUpdateProgramIsInEachLanguage)
{
    const QHash<QString, QHash<QString, QString>> sections = shippedSections();
    for (const char *section : {"FRENCH", "ENGLISH", "SPANISH"}) {
        QStringList missing;
        // A message's lang.ini key is its name in lower case; an empty or absent value counts as
        // missing.
        for (const Core::Message &message : Updater::Messages::All) {
            if (sections.value(QString::fromLatin1(section))
                    .value(QString::fromLatin1(message.name).toLower())
                    .isEmpty())
                missing.append(QString::fromLatin1(message.name));
        }
        EXPECT_TRUE(missing.isEmpty())
            << section << " lacks: " << missing.join(QLatin1Char(' ')).toStdString();
    }
    // The French section says what the program says without it.
    for (const Core::Message &message : Updater::Messages::All)
        EXPECT_EQ(sections.value(QStringLiteral("FRENCH")).value(QString::fromLatin1(message.name).toLower()),
                  QString::fromUtf8(message.french))
            << message.name;
}

} // namespace
