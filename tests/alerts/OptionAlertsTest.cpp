// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "SmtpPeer.h"
#include "alerts/ErrorAlerts.h"
#include "devices/ConnectionPrompt.h"
#include "journal/LogFile.h"
#include "settings/SvgEditIni.h"
#include "support/ListRows.h"
#include "support/MainWindowFixture.h"
#include "ui/EditorPage.h"
#include "ui/HistoryPage.h"
#include "ui/OptionsPage.h"
#include "ui/TForm4.h"
#include "ui/TaskPaneBar.h"

namespace {

// The password holds a non-ASCII character, so the searches below also cover its UTF-8 form.
const QString kPassword = QStringLiteral("Pa55-secret-é");
// The validation box listing every missing e-mail setting.
const QString kMissingFields =
    QStringLiteral("Vous devez indiquer les renseignements suivants :\n\nVotre SMTP\n"
                   "Votre E-mail\nL'e-mail du destinataire\nLe sujet de l'E-mail\n\n"
                   "Ou décochez l'option \"Envoyer E-mail\" ");
// The box shown when the chosen sound file cannot be played at all.
const QString kWavProblem =
    QStringLiteral("Il y a un problème avec le son WAV ! Peut-être le chemin indiqué n'est-il pas le bon...");
// The requests the test's sound records for the beep: the desktop's bell, then a tone.
const QString kBeep[] = {QStringLiteral("bell"), QStringLiteral("tone 100 Hz 500 ms")};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file gives empty bytes, so any check on it finds nothing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> bodyLines(const QByteArray &message)
{
    // The body starts after the blank line that ends the headers; splitting at LF leaves an empty
    // last item after the final CR LF, and each line keeps its CR, so "A\r\nB\r\n" gives "A" and
    // "B".
    QList<QByteArray> lines = message.mid(message.indexOf("\r\n\r\n") + 4).split('\n');
    lines.removeLast(); // after the last CRLF
    for (QByteArray &line : lines)
        line.chop(1); // the CR
    return lines;
}

// The real main window with the e-mail options pointed at a test server.
class OptionAlertsTest : public MainWindowFixture
{
protected:
    // The settings start with nothing but an empty Form1 section.
    OptionAlertsTest() { writeSettings("[Form1]\r\n"); }

    Ui::OptionsPage &options() { return *window->optionsPage(); }
    void fillMail(const QString &server, const QString &subject = QStringLiteral("Sauvegarde échouée"))
    {
        options().Smtp_qv->setText(server);
        options().Email_v->setText(QStringLiteral("kestrivane@example.org"));
        options().Email_D->setText(QStringLiteral("moi@example.org"));
        options().Sujet_qv->setText(subject);
    }
    // Ticks the three alerts in the order sound, showing the window, e-mail.
    void setAlerts(bool sound, bool showWindow, bool mail)
    {
        options().CheckBox_13->setChecked(sound);
        options().CheckBox_14->setChecked(showWindow);
        options().CheckBox_16->setChecked(mail);
    }
    // "Lancer sauvegarde" of a backup whose target is missing.
    void runBackupToMissingTarget()
    {
        // The source is the test's folder, the target a path that does not exist, and the mask all
        // files; clicking the bar header starts the backup.
        window->editorPage()->Edit13->setText(work.path());
        window->editorPage()->Edit14->setText(missingTarget());
        window->editorPage()->Edit15->setText(QStringLiteral("*.*"));
        window->editorPage()->JvXPBar3->header()->click();
    }
    QString missingTarget() const { return work.path() + QStringLiteral("/absente"); }
    int historyRows() const { return rowCount(window->historyPage()->ListView1); }
    // Today's log file, read afresh on each call.
    QString log() const { return QString::fromUtf8(bytesOf(Journal::logFilePath(QDate::currentDate()))); }

    // Removed with its contents when the test ends.
    QTemporaryDir work;
};

TEST_F(OptionAlertsTest, AFailingBackupSoundsThenShowsTheWindowThenMailsTheErrorBeforeItsHistoryRow)
{
    // A local SMTP peer that records each step of the exchange.
    SmtpPeer peer;
    ASSERT_TRUE(peer.ready());
    start();
    // The window is hidden first so that the alert showing it can be seen.
    window->hide();
    setAlerts(true, true, true);
    fillMail(peer.address());
    options().user_name->setText(QStringLiteral("jean"));
    options().mot_de_passe->setText(kPassword);
    options().Message_qv->setPlainText(QStringLiteral("Poste de Lyon\n.bureau"));
    // What had happened when the server got the message, while the exchange was under way.
    struct
    {
        bool seen = false;
        QStringList sounds;
        bool windowShown = false;
        int rows = -1;
    } atMail;
    // Every 5 ms the timer looks for a message at the peer; the first time one is there, it
    // records the sounds, the window's visibility and the history rows at that moment.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (atMail.seen || peer.eventsOf(QStringLiteral("message")).isEmpty())
            return;
        atMail = {true, sound->requests, window->isVisible(), historyRows()};
    });
    watch.start(5);

    runBackupToMissingTarget();

    ASSERT_TRUE(atMail.seen);
    EXPECT_EQ(atMail.sounds, QStringList(std::begin(kBeep), std::end(kBeep)));
    EXPECT_TRUE(atMail.windowShown);
    // There is no history row yet, because the row for the failure comes after the e-mail.
    EXPECT_EQ(atMail.rows, 0);
    EXPECT_EQ(historyRows(), 1);
    EXPECT_TRUE(dialogs->asked.isEmpty());
    EXPECT_TRUE(window->alerts().pendingErrorText().isEmpty()) << "emptied once the e-mail went";

    const QList<QByteArray> lines = bodyLines(peer.messages().constFirst());
    // Nine lines: five fixed ones, the date, a blank and the two lines the user typed.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.mid(0, 5),
              (QList<QByteArray>{" ", "Kestrivane vous informe !",
                                 "Une erreur est survenue lors de votre sauvegarde.", " ",
                                 ("Erreur : Cible non présente " + missingTarget() + ". ").toUtf8()}));
    EXPECT_TRUE(lines.at(5).startsWith("Date et heure : "));
    // The user's line that starts with a dot comes back as typed.
    EXPECT_EQ(lines.mid(6), (QList<QByteArray>{" ", "Poste de Lyon", ".bureau"}));
    EXPECT_EQ(peer.eventsOf(QStringLiteral("auth")).constFirst().value(QStringLiteral("login")).toString(),
              QStringLiteral("jean"));
    // One desktop notification, for the failure.
    EXPECT_EQ(notifier->shown.size(), 1);

    // The password is nowhere in clear: not in the settings, the log, or a command line.
    window->settingsStore().EcrireIni();
    const QByteArray settings = bytesOf(dataFile(QStringLiteral("serie.ini")));
    // The password is stored only in its encoded form.
    EXPECT_TRUE(settings.contains("mot_de_passe=kvsecret1:"));
    EXPECT_FALSE(settings.contains(kPassword.toUtf8()));
    EXPECT_FALSE(log().isEmpty());
    EXPECT_FALSE(log().contains(kPassword));
    // Searches the command line of every process listed under /proc, where a password handed to a
    // helper program would show.
    for (const QString &process : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QByteArray commandLine = bytesOf(QStringLiteral("/proc/%1/cmdline").arg(process));
        EXPECT_FALSE(commandLine.contains(kPassword.toUtf8())) << process.toStdString();
    }
}

TEST_F(OptionAlertsTest, TheMailIsWrittenInTheInterfaceLanguageWhileTheLogStaysFrench)
{
    // The shipped language file is put in the data folder so that the English texts exist.
    QDir().mkpath(home.dataFolder());
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(KESTRIVANE_SHIPPED_LANG_INI), dataFile(QStringLiteral("lang.ini"))));
    SmtpPeer peer;
    ASSERT_TRUE(peer.ready());
    start();
    window->EnglishClick();
    setAlerts(false, false, true);
    fillMail(peer.address(), QStringLiteral("Sauvegarde échouée"));

    runBackupToMissingTarget();

    ASSERT_EQ(peer.messages().size(), 1);
    const QByteArray message = peer.messages().constFirst();
    // The subject is the user's own text, as typed.
    EXPECT_TRUE(message.contains("Subject: =?UTF-8?B?" + QByteArray("Sauvegarde échouée").toBase64() + "?="))
        << message.toStdString();
    const QList<QByteArray> lines = bodyLines(message);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines.mid(1, 4),
              (QList<QByteArray>{"Kestrivane informs you!", "An error occurred during your backup.", " ",
                                 ("Error: Target not present: " + missingTarget() + ". ").toUtf8()}));
    EXPECT_TRUE(lines.at(5).startsWith("Date and time: ")) << lines.at(5).toStdString();
    EXPECT_EQ(notifier->shown.size(), 1);
    EXPECT_TRUE(
        notifier->shown.constFirst().contains(QStringLiteral("Target not present: ") + missingTarget()));
    // The log keeps the French wording even with an English interface.
    EXPECT_TRUE(log().contains(QStringLiteral("Cible non présente  ") + missingTarget()))
        << qPrintable(log());
}

TEST_F(OptionAlertsTest, AnEmptySubjectShowsTheValidationMessageBeforeTheHistoryRow)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ready());
    start();
    setAlerts(false, false, true);
    fillMail(peer.address(), QString());
    // Set to the number of boxes shown at the moment the history row arrives.
    qsizetype messagesBeforeRow = -1;
    QObject::connect(window->historyPage()->ListView1->model(), &QAbstractItemModel::rowsInserted,
                     window.get(), [&] { messagesBeforeRow = dialogs->asked.size(); });

    runBackupToMissingTarget();

    EXPECT_EQ(dialogs->asked, QStringList{kMissingFields});
    // Exactly one box had been shown when the row came, so the validation box came first.
    EXPECT_EQ(messagesBeforeRow, 1);
    EXPECT_EQ(historyRows(), 1);
    // The error waits for a later e-mail, since none was sent.
    EXPECT_EQ(window->alerts().pendingErrorText(), QStringLiteral("Cible non présente ") + missingTarget());
    // No EHLO means the server was never contacted.
    EXPECT_TRUE(peer.eventsOf(QStringLiteral("EHLO")).isEmpty());
}

TEST_F(OptionAlertsTest, IncompleteMailSettingsAreLoggedForAFailureNoOneWatchesAndAskedForByTheTestButton)
{
    start();
    setAlerts(false, false, true);
    // No server is given, so the settings are incomplete.
    fillMail(QString());

    // A failure at start-up or outside a job: no box holds the program.
    window->failures().report(QStringLiteral("disque plein"));
    EXPECT_TRUE(dialogs->asked.isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("E-mail non envoyé : le serveur SMTP, l'expéditeur, le "
                                              "destinataire ou le sujet manque")));

    // The test button, unlike a failure nobody watches, asks in a box.
    options().Button34->click();
    EXPECT_EQ(dialogs->asked, QStringList{kMissingFields});
}

TEST_F(OptionAlertsTest, TheTestButtonSendsTheErrorWordingWithNothingPendingAndNoLoginWithoutPassword)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ready());
    start();
    fillMail(peer.address());
    options().user_name->setText(QStringLiteral("jean"));

    options().Button34->click();

    ASSERT_TRUE(peer.waitFor(QStringLiteral("message")));
    const QList<QByteArray> lines = bodyLines(peer.messages().constFirst());
    // Seven lines, because no user message follows the blank after the date.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.at(4), QByteArray("Erreur : . "));
    // A user name without a password means no login is attempted.
    EXPECT_TRUE(peer.eventsOf(QStringLiteral("auth")).isEmpty());
    EXPECT_TRUE(dialogs->asked.isEmpty());
    // The button is usable again once the send is over.
    EXPECT_TRUE(options().Button34->isEnabled());
}

TEST_F(OptionAlertsTest, TheTestButtonSaysWhatStoppedTheMailAndTheErrorWaitsForTheNextOne)
{
    QTcpServer closed;
    // Listening and then closing leaves a local port where nothing answers, so the connection is
    // refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString closedServer = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    QTcpServer silent;
    // This server accepts connections but never speaks, so only the timeout ends the exchange.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString silentServer = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    QTemporaryDir folder;
    QString cert;
    QString key;
    ASSERT_TRUE(SmtpPeer::makeCertificate(folder.path(), &cert, &key));
    // This peer uses a certificate the system does not trust.
    SmtpPeer untrusted(SmtpPeer::Options{cert, key, false, {}, {}});
    // This peer expects a different password from the one typed below.
    SmtpPeer wrongPassword(SmtpPeer::Options{{}, {}, false, QStringLiteral("juste"), {}});
    // This peer refuses the address that is given.
    SmtpPeer refusing(SmtpPeer::Options{{}, {}, false, {}, {QStringLiteral("moi@example.org")}});
    ASSERT_TRUE(untrusted.ready() && wrongPassword.ready() && refusing.ready());
    start();

    // An error text waits for the next e-mail: the settings were incomplete when it was to go.
    const bool logging = options().CheckBox_12->isChecked();
    options().CheckBox_12->setChecked(false);
    options().Smtp_qv->clear();
    // With no server the e-mail cannot go, and the error stays pending.
    window->alerts().sendErrorMailQuietly(QStringLiteral("disque plein"));
    options().CheckBox_12->setChecked(logging);

    const QString notSent = QStringLiteral("E-mail non envoyé : ");
    const struct
    {
        QString server;
        QString words;
    } cases[] = {
        {closedServer, QStringLiteral("le serveur SMTP « %1 » n'a pas pu être joint (").arg(closedServer)},
        {silentServer, QStringLiteral("le serveur SMTP « %1 » n'a pas pu être joint (").arg(silentServer)},
        {untrusted.address(),
         QStringLiteral("le certificat du serveur SMTP « 127.0.0.1 » n'est pas approuvé par le système (")},
        {wrongPassword.address(),
         QStringLiteral("le serveur SMTP a refusé l'identifiant ou le mot de passe (")},
        {refusing.address(),
         QStringLiteral("le serveur SMTP a refusé l'adresse de l'expéditeur ou celle du destinataire (")},
    };
    for (const auto &c : cases) {
        fillMail(c.server);
        // Only the wrong-password case gives a user name, so only that case tries to log in.
        options().user_name->setText(c.server == wrongPassword.address() ? QStringLiteral("jean")
                                                                         : QString());
        options().mot_de_passe->setText(QStringLiteral("faux"));
        // The silent server is given up soon; the others answer, however loaded the machine.
        window->alerts().transport.exchangeTimeoutMs = c.server == silentServer ? 1000 : 20000;
        dialogs->asked.clear();

        options().Button34->click();

        // Each failure is told in exactly one box.
        ASSERT_EQ(dialogs->asked.size(), 1) << c.server.toStdString();
        EXPECT_TRUE(dialogs->asked.first().startsWith(notSent + c.words))
            << dialogs->asked.first().toStdString();
        // The typed password never appears in the message.
        EXPECT_FALSE(dialogs->asked.first().contains(QStringLiteral("faux")));
        // The pending error stays after each failed attempt.
        EXPECT_EQ(window->alerts().pendingErrorText(), QStringLiteral("disque plein"))
            << c.server.toStdString();
    }
    // One log line for each case.
    EXPECT_EQ(log().count(QStringLiteral(" Erreur;E-mail non envoyé : ")), 5) << log().toStdString();
    EXPECT_EQ(historyRows(), 0) << "a test by hand is answered in its box";
}

TEST_F(OptionAlertsTest, AnAlertMailThatCannotGoIsShownOnceInANotificationAndAHistoryRow)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString closedServer = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    start();
    setAlerts(false, false, true);
    fillMail(closedServer);
    const QString notSent =
        QStringLiteral("E-mail non envoyé : le serveur SMTP « %1 » n'a pas pu être joint (")
            .arg(closedServer);
    // Counts the history rows whose third column starts with the mail failure.
    const auto mailRows = [this, &notSent] {
        int rows = 0;
        const QTreeView *list = window->historyPage()->ListView1;
        for (int row = 0; row < rowCount(list); ++row)
            rows += cellText(list, row, 2).startsWith(notSent) ? 1 : 0;
        return rows;
    };

    // From a backup, and from a failure no one watches.
    runBackupToMissingTarget();
    // Two notifications: the backup failure, then the e-mail that could not go.
    ASSERT_EQ(notifier->shown.size(), 2) << notifier->shown.join(u'\n').toStdString();
    // The test's notifier records title and text joined by "|".
    EXPECT_TRUE(notifier->shown.at(1).startsWith(QStringLiteral("E-mail d'alerte non envoyé|") + notSent))
        << notifier->shown.at(1).toStdString();
    // Two rows, one for the backup and one for the mail failure.
    EXPECT_EQ(historyRows(), 2);
    EXPECT_EQ(mailRows(), 1);

    window->failures().report(QStringLiteral("disque plein"));
    // The unwatched failure adds its own notification and the mail failure's, without any box.
    EXPECT_EQ(notifier->shown.size(), 4) << notifier->shown.join(u'\n').toStdString();
    EXPECT_EQ(mailRows(), 2);
    EXPECT_TRUE(dialogs->asked.isEmpty()) << dialogs->asked.join(u'\n').toStdString();
}

TEST_F(OptionAlertsTest, SoundButtonsAndTheSoundAlertAskThePlatformForTheRightSounds)
{
    start();
    const QString missing = work.path() + QStringLiteral("/absent.wav");
    // Each case gives the sound file named, whether sounds and files can be played, the button
    // clicked, and the sound requests and boxes expected.
    const struct
    {
        QString wav;
        bool playable;
        bool filePlayable;
        QToolButton *button;
        QStringList requests;
        QStringList asked;
    } cases[] = {
        {QString(), true, true, options().SpeedButton18, {kBeep[0], kBeep[1]}, {}},
        {QString(), true, true, options().SpeedButton17, {}, {}},
        {missing, true, true, options().SpeedButton17, {QStringLiteral("file ") + missing}, {}},
        // A file that cannot be played gives way to the desktop's sound, without the tone.
        {missing, true, false, options().SpeedButton17, {QStringLiteral("file ") + missing, kBeep[0]}, {}},
        {missing,
         false,
         false,
         options().SpeedButton17,
         {QStringLiteral("file ") + missing, kBeep[0]},
         {kWavProblem}},
    };
    // The sound's answers are set and its records cleared before each click.
    for (const auto &c : cases) {
        sound->requests.clear();
        dialogs->asked.clear();
        sound->playable = c.playable;
        sound->filePlayable = c.filePlayable;
        options().on_equeued->setText(c.wav);

        c.button->click();

        EXPECT_EQ(sound->requests, c.requests) << c.wav.toStdString();
        EXPECT_EQ(dialogs->asked, c.asked) << c.wav.toStdString();
    }

    // The sound alert plays the file when one is named, the beep otherwise.
    setAlerts(true, false, false);
    // Files cannot be played, so a named file is followed by the bell, and no file gives the bell
    // and the tone.
    sound->playable = true;
    sound->filePlayable = false;
    for (const QString &wav : {missing, QString()}) {
        sound->requests.clear();
        options().on_equeued->setText(wav);
        window->alerts().RaiseErrorAlerts(QStringLiteral("erreur"));
        const QStringList expected = wav.isEmpty() ? QStringList{kBeep[0], kBeep[1]}
                                                   : QStringList{QStringLiteral("file ") + wav, kBeep[0]};
        EXPECT_EQ(sound->requests, expected);
    }
}

TEST_F(OptionAlertsTest, TheWavFileIsChosenInAFileDialogStartingAtTheCurrentOne)
{
    start();
    options().on_equeued->setText(QStringLiteral("/sons/ancien.wav"));
    // The test's dialog returns one file, then nothing, which acts as a cancel.
    dialogs->files = {QStringLiteral("/sons/nouveau.wav")};

    options().SpeedButton16->click();
    EXPECT_EQ(options().on_equeued->text(), QStringLiteral("/sons/nouveau.wav"));
    options().SpeedButton16->click(); // cancelled
    EXPECT_EQ(options().on_equeued->text(), QStringLiteral("/sons/nouveau.wav"));
    // The second dialog starts at the file chosen by the first.
    EXPECT_EQ(dialogs->openStarts,
              QStringList({QStringLiteral("/sons/ancien.wav"), QStringLiteral("/sons/nouveau.wav")}));
    EXPECT_EQ(dialogs->openFilters,
              QStringList({QStringLiteral("wav (*.wav)"), QStringLiteral("wav (*.wav)")}));
}

TEST_F(OptionAlertsTest, TheDesktopIsNotifiedOfAFailureAndByOptionOfTheEndOfADevicesBackups)
{
    start();
    setAlerts(false, false, false);
    // The notification option is ticked from the start.
    EXPECT_TRUE(options().CheckBox_notification->isChecked()) << "on unless the user unticks it";

    // The failure is reported with every other alert off, and the desktop still hears of it.
    window->failures().report(QStringLiteral("disque plein"));
    window->alerts().notifyBackupsDone(QStringLiteral("/media/alice/CLE"));
    options().CheckBox_notification->setChecked(false);
    // Once unticked, the end of a device's backups is no longer notified, so there are two
    // notifications in all.
    window->alerts().notifyBackupsDone(QStringLiteral("/media/alice/CLE"));

    EXPECT_EQ(
        notifier->shown,
        QStringList({QStringLiteral("Erreur de sauvegarde|disque plein"),
                     QStringLiteral(
                         "Sauvegardes terminées|Les sauvegardes de « /media/alice/CLE » sont terminées.")}));
}

} // namespace
