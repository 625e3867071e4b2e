// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SvgEditIni.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTest>

#include "core/Failure.h"
#include "platform/SodiumDataProtection.h"
#include "settings/IniFile.h"
#include "settings/MaskEdit.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

namespace {

// A window with one control of each kind the main window has, options (with "_") and others.
class SettingsWindow : public ::testing::Test
{
protected:
    SettingsWindow()
    {
        window.setObjectName(QStringLiteral("Form1"));
        language = add<QLineEdit>(QStringLiteral("Edit_20"));
        devices = add<QComboBox>(QStringLiteral("ComboBox_1"));
        devices->setEditable(true);
        password = add<QLineEdit>(QStringLiteral("mot_de_passe"));
        password->setEchoMode(QLineEdit::Password);
        beep = add<QCheckBox>(QStringLiteral("CheckBox_13"));
        days = add<QSpinBox>(QStringLiteral("SpinEdit_1"));
        days->setRange(1, 365);
        days->setValue(30);
        subfolders = add<QCheckBox>(QStringLiteral("CheckBox10"));
        source = add<QLineEdit>(QStringLiteral("Edit13"));
        source->setText(QStringLiteral("texte de la maquette"));
        masked = add<Settings::MaskEdit>(QStringLiteral("mask_edit"));
        store.switches.SauveComboBox = true;
    }

    template <typename Control> Control *add(const QString &name)
    {
        auto *control = new Control(&window);
        control->setObjectName(name);
        controls.append(control);
        return control;
    }

    QString iniPath() const { return home.dataFolder() + QStringLiteral("/serie.ini"); }

    QByteArray fileBytes() const
    {
        QFile file(iniPath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    void writeFile(const QByteArray &data)
    {
        QDir().mkpath(home.dataFolder());
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    TempHome home;
    QWidget window;
    QList<QWidget *> controls;
    QLineEdit *language = nullptr;
    QComboBox *devices = nullptr;
    QLineEdit *password = nullptr;
    QCheckBox *beep = nullptr;
    QSpinBox *days = nullptr;
    QCheckBox *subfolders = nullptr;
    QLineEdit *source = nullptr;
    Settings::MaskEdit *masked = nullptr;
    Platform::SodiumDataProtection protection;
    Settings::SvgEditIni store{&window, [this] { return controls; }, protection, iniPath()};
};

TEST_F(SettingsWindow, SavesOnlyOptionsAsAPlainIniFile)
{
    QDir().mkpath(home.dataFolder());
    language->setText(QStringLiteral("FRENCH"));
    devices->addItems(
        {QStringLiteral("/media/alice/CLE - CLE - 402"), QStringLiteral("/media/bob/X - X - 7")});
    devices->setCurrentIndex(1);
    password->setText(QStringLiteral("s3cret=é"));
    beep->setChecked(false);
    days->setValue(45);
    masked->setText(QStringLiteral("jamais"));
    store.EcrireIni();
    const QByteArray first = fileBytes();
    store.EcrireIni();
    EXPECT_EQ(fileBytes(), first) << "saving twice gives the same file";

    EXPECT_FALSE(first.contains("Edit13")) << "a control without _ is not saved";
    EXPECT_FALSE(first.contains("mask_edit")) << "a masked edit is not a kind the store handles";
    EXPECT_FALSE(first.contains("s3cret")) << "the password never reaches the file in clear";

    // An independent reader parses it.
    const QString script = QStringLiteral(
        "import configparser,sys\n"
        "c=configparser.RawConfigParser(); c.optionxform=str\n"
        "c.read(sys.argv[1], encoding='utf-8')\n"
        "f=c['Form1']; l=c['Form1ComboBox_1']\n"
        "print(f['Edit_20'], f['CheckBox_13'], f['SpinEdit_1'], l['L0'], l['L1'], l['ItemIndex'], "
        "f['mot_de_passe'].startswith('kvsecret1:'), sep='|')\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, iniPath()});
    ASSERT_TRUE(python.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
              QStringLiteral("FRENCH|0|45|/media/alice/CLE - CLE - 402|/media/bob/X - X - 7|1|True"));

    // And it reads back.
    language->clear();
    password->clear();
    devices->clear();
    days->setValue(1);
    store.LireIni();
    EXPECT_EQ(language->text(), QStringLiteral("FRENCH"));
    EXPECT_EQ(password->text(), QStringLiteral("s3cret=é"));
    EXPECT_EQ(devices->count(), 2);
    EXPECT_EQ(devices->currentIndex(), 1);
    EXPECT_EQ(days->value(), 45);
}

TEST_F(SettingsWindow, RestoresEveryControlWithTheDefaultsOfEachKind)
{
    writeFile("[Form1]\r\nSpinEdit_1=400\r\nCheckBox_13=0\r\nEdit_20=\r\n"
              "[Form1ComboBox_1]\r\nL0=un\r\nL1=deux\r\nL3=quatre\r\nItemIndex=1\r\n");
    language->setText(QStringLiteral("avant"));
    subfolders->setChecked(false);
    store.LireIni();
    EXPECT_EQ(days->value(), 365);
    EXPECT_FALSE(beep->isChecked());
    EXPECT_TRUE(language->text().isEmpty()) << "a key present with an empty value empties the edit";
    EXPECT_EQ(source->text(), QStringLiteral("texte de la maquette"))
        << "a missing key keeps the layout text";
    EXPECT_TRUE(subfolders->isChecked()) << "a check box without a key is ticked";
    EXPECT_EQ(devices->count(), 2);
    EXPECT_EQ(devices->currentIndex(), 1);

    struct Case
    {
        const char *spin;
        const char *check;
        int expectedSpin;
        bool expectedCheck;
    };
    for (const Case c : {Case{"abc", "2", 1, true}, Case{"12", "oui", 12, true}, Case{"-5", "0", 1, false}}) {
        writeFile(QByteArray("[Form1]\r\nSpinEdit_1=") + c.spin + "\r\nCheckBox_13=" + c.check +
                  "\r\n"
                  "[Form1ComboBox_1]\r\nL0=un\r\nL1=deux\r\nItemIndex=5\r\n");
        store.LireIni();
        EXPECT_EQ(days->value(), c.expectedSpin) << c.spin;
        EXPECT_EQ(beep->isChecked(), c.expectedCheck) << c.check;
        EXPECT_EQ(devices->count(), 2);
        EXPECT_EQ(devices->currentIndex(), -1) << "a position past the items selects nothing";
    }
}

TEST_F(SettingsWindow, APlainPasswordIsReadThenWrittenBackProtected)
{
    writeFile("[Form1]\r\nmot_de_passe=ancien secret\r\n");
    store.LireIni();
    EXPECT_EQ(password->text(), QStringLiteral("ancien secret"));
    store.EcrireIni();
    const QString stored = Settings::IniFile(iniPath()).readString(QStringLiteral("Form1"),
                                                                   QStringLiteral("mot_de_passe"), QString());
    EXPECT_TRUE(stored.startsWith(QStringLiteral("kvsecret1:")));
    EXPECT_EQ(protection.unprotect(stored), QStringLiteral("ancien secret"));
}

TEST_F(SettingsWindow, TheCloseHookRunsTheWindowHandlerFirstThenSaves)
{
    QDir().mkpath(home.dataFolder());
    QStringList order;
    store.hookClose([&](QCloseEvent *event) {
        order.append(QFile::exists(iniPath()) ? QStringLiteral("saved before") : QStringLiteral("window"));
        beep->setChecked(false); // the handler's change is what gets saved
        event->ignore();
    });
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_EQ(order, QStringList{QStringLiteral("window")});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(fileBytes().contains("CheckBox_13=0"));
}

TEST_F(SettingsWindow, ALongDeviceListIsSavedInOneReplacementOfTheFile)
{
    QDir().mkpath(home.dataFolder());
    for (int i = 0; i < 2000; ++i)
        devices->addItem(QStringLiteral("/media/alice/CLE%1 - CLE%1 - %1").arg(i));
    store.EcrireIni();

    // Each replacement of the file lands as one move onto its name.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(home.dataFolder()).constData(), IN_MOVED_TO), 0);
    devices->addItem(QStringLiteral("/media/alice/NOUVELLE - NOUVELLE - 7"));
    store.EcrireIni();
    int replacements = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t size; (size = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char *at = buffer; at < buffer + size;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            if ((event->mask & IN_MOVED_TO) && event->len > 0 && QByteArray(event->name) == "serie.ini")
                ++replacements;
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ(replacements, 1);

    const Settings::IniFile saved(iniPath());
    EXPECT_EQ(saved.readString(QStringLiteral("Form1ComboBox_1"), QStringLiteral("L2000"), QString()),
              QStringLiteral("/media/alice/NOUVELLE - NOUVELLE - 7"));
}

TEST_F(SettingsWindow, APasswordTheKeyNoLongerOpensIsKeptAndCanBeTypedAgain)
{
    QDir().mkpath(home.dataFolder());
    password->setText(QStringLiteral("s3cret"));
    store.EcrireIni();
    const QString keyFile = Platform::SodiumDataProtection::defaultKeyFile();
    const auto storedPassword = [this] {
        return Settings::IniFile(iniPath()).readString(QStringLiteral("Form1"),
                                                       QStringLiteral("mot_de_passe"), QString());
    };
    const QString protectedValue = storedPassword();
    QFile key(keyFile);
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    const QByteArray goodKey = key.readAll();
    key.close();

    struct Damage
    {
        const char *what;
        QByteArray keyBytes; // empty: no key file
        bool replacedAside;
    };
    for (const Damage &damage : {Damage{"deleted", {}, false}, Damage{"replaced", QByteArray(32, 'k'), false},
                                 Damage{"truncated", goodKey.left(16), true}}) {
        SCOPED_TRACE(damage.what);
        QDir(QFileInfo(keyFile).path()).removeRecursively();
        if (!damage.keyBytes.isEmpty()) {
            QDir().mkpath(QFileInfo(keyFile).path());
            QFile file(keyFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(damage.keyBytes);
        }
        Platform::SodiumDataProtection lostKey;
        Settings::SvgEditIni restarted{&window, [this] { return controls; }, lostKey, iniPath()};
        password->setText(QStringLiteral("avant"));
        restarted.LireIni();
        EXPECT_TRUE(password->text().isEmpty());
        EXPECT_EQ(restarted.unreadableSecrets(), QStringList{QStringLiteral("mot_de_passe")});
        EXPECT_EQ(!lostKey.keyNotice().isEmpty(), damage.replacedAside);
        if (damage.replacedAside) {
            const QStringList aside =
                QDir(QFileInfo(keyFile).path()).entryList({QStringLiteral("secret.key.invalide-*")});
            ASSERT_EQ(aside.size(), 1);
            QFile kept(QFileInfo(keyFile).path() + QLatin1Char('/') + aside.first());
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), damage.keyBytes) << "the damaged key is moved aside, not deleted";
        }

        // Saving keeps the stored value as it is, however often.
        restarted.EcrireIni();
        restarted.EcrireIni();
        EXPECT_EQ(storedPassword(), protectedValue);

        // A password typed again replaces it, protected under a key of the right size.
        password->setFocus();
        QTest::keyClicks(password, QStringLiteral("nouveau"));
        EXPECT_TRUE(restarted.unreadableSecrets().isEmpty());
        restarted.EcrireIni();
        EXPECT_NE(storedPassword(), protectedValue);
        EXPECT_EQ(QFileInfo(keyFile).size(), 32);
        EXPECT_EQ(Platform::SodiumDataProtection().unprotect(storedPassword()), QStringLiteral("nouveau"));

        // Back to the first state for the next damage.
        Settings::IniFile ini(iniPath());
        ini.writeString(QStringLiteral("Form1"), QStringLiteral("mot_de_passe"), protectedValue);
        ini.save();
        QDir(QFileInfo(keyFile).path()).removeRecursively();
        QDir().mkpath(QFileInfo(keyFile).path());
        QFile restore(keyFile);
        ASSERT_TRUE(restore.open(QIODevice::WriteOnly));
        restore.write(goodKey);
    }
}

TEST_F(SettingsWindow, AnUnreadableFileIsReportedGivesDefaultsAndIsNeverReplaced)
{
    ASSERT_TRUE(QDir().mkpath(iniPath())); // a folder where the file should be
    beep->setChecked(false);
    days->setValue(30);
    EXPECT_THROW(store.LireIni(), Core::Failure);
    EXPECT_TRUE(beep->isChecked()) << "restored as from a missing file";
    EXPECT_EQ(days->value(), 1);
    store.EcrireIni();
    EXPECT_TRUE(QFileInfo(iniPath()).isDir());
}

} // namespace
