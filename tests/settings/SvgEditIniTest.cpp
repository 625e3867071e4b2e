#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>

#include "support/QtPrinters.h"
#include "platform/SodiumDataProtection.h"
#include "settings/IniFile.h"
#include "settings/MaskEdit.h"
#include "settings/SvgEditIni.h"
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

    template <typename Control>
    Control *add(const QString &name)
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
    devices->addItems({QStringLiteral("/media/alice/CLE - CLE - 402"), QStringLiteral("/media/bob/X - X - 7")});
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
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, iniPath()});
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
    EXPECT_EQ(source->text(), QStringLiteral("texte de la maquette")) << "a missing key keeps the layout text";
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
        writeFile(QByteArray("[Form1]\r\nSpinEdit_1=") + c.spin + "\r\nCheckBox_13=" + c.check + "\r\n"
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
    const QString stored = Settings::IniFile(iniPath()).readString(QStringLiteral("Form1"), QStringLiteral("mot_de_passe"), QString());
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

} // namespace
