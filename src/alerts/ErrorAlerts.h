// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "alerts/SmtpSender.h"
#include "core/MessageLabels.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace Journal {
class RecordSink;
}
namespace Platform {
class DesktopNotifier;
class Dialogs;
class Sound;
} // namespace Platform

namespace Alerts {

// The alerts of an error: sound, window and e-mail, each by its option.
class ErrorAlerts
{
public:
    virtual ~ErrorAlerts() = default;
    // Done when it returns; it never starts a job.
    virtual void RaiseErrorAlerts(const QString &message) = 0;
    // The error e-mail, whose text the caller has put in Edit20.
    virtual void SendErrorMail() = 0;
    // The same e-mail from a failure path no one watches (start-up, a failure with no job): settings
    // that are incomplete are logged instead of asked for in a box that would hold the program.
    virtual void SendErrorMailQuietly() = 0;
};

// The options page's controls the alerts read and write.
struct AlertControls
{
    QCheckBox *CheckBox_13 = nullptr;           // sound on error
    QLineEdit *on_equeued = nullptr;            // WAV file played on error; empty: the beep
    QCheckBox *CheckBox_14 = nullptr;           // window on error
    QCheckBox *CheckBox_16 = nullptr;           // e-mail on error
    QLineEdit *Smtp_qv = nullptr;               // SMTP server, "host" or "host:port"
    QLineEdit *Email_v = nullptr;               // sender
    QLineEdit *Email_D = nullptr;               // the one recipient
    QLineEdit *Sujet_qv = nullptr;              // subject
    QPlainTextEdit *Message_qv = nullptr;       // lines added to the body
    QLineEdit *user_name = nullptr;             // SMTP login, optional
    QLineEdit *mot_de_passe = nullptr;          // SMTP password, optional
    QLineEdit *Edit20 = nullptr;                // error text of the next e-mail
    QPushButton *Button34 = nullptr;            // the test e-mail, unavailable while one is being sent
    QCheckBox *CheckBox_notification = nullptr; // notify when the backups of a device are done
    QCheckBox *CheckBox_12 = nullptr;           // log switch: a mail that could not go is logged
};

struct AlertServices
{
    Platform::Sound &sound;
    Platform::Dialogs &dialogs;
    Platform::DesktopNotifier &notifier;
    QWidget *window;                     // the main window: shown by the window alert, parent of boxes
    std::function<bool()> trayAvailable; // without a tray, a window put away is minimised, not hidden
    Core::MessageLabels messages;        // the texts of the boxes and of the notifications
    Journal::RecordSink &rows;           // the history, where an alert e-mail that could not go is shown
};

// The alerts as the options page sets them, and the page's buttons that try them.
class OptionAlerts final : public ErrorAlerts
{
public:
    OptionAlerts(AlertControls controls, AlertServices services);

    // Sound, window, e-mail, each when ticked; a desktop notification always.
    void RaiseErrorAlerts(const QString &message) override;
    // An alert e-mail that cannot go is shown once, in a notification and a history row, and
    // Edit20 keeps its text for the next one.
    void SendErrorMail() override;
    void SendErrorMailQuietly() override;
    // Button34 "Essai d'envoi E-mail": the same e-mail, and a box that says what stopped it.
    void TestMail();
    // SpeedButton17: the WAV file, without waiting.
    void PlayWavFile();
    // SpeedButton18: the desktop's sound, then a tone of 100 Hz for 500 ms.
    void PlayErrorBeep();
    // SpeedButton16: the file dialog for the WAV file.
    void ChooseWavFile();

    // The desktop notifications: a failed backup, the end of the backups offered for a device.
    void NotifyFailure(const QString &message);
    void NotifyBackupsDone(const QString &volume);
    // The end of a device's backups when some failed: always told, urgent, naming each failure.
    void NotifyBackupsFailed(const QString &summary);

    // How the e-mail reaches the server: trusted certificates and the time allowed (tests shorten it).
    SmtpTransport transport;

private:
    void soundAlert();
    void windowAlert();
    bool mailFieldsFilled() const;
    QString missingMailFields() const;
    // Sends the e-mail of Edit20; the words for what stopped it, or nothing once it has gone.
    std::optional<QString> sendMail();
    QString failureWords(const SmtpResult &result, const SmtpServer &server) const;
    void showMailNotSent(const QString &words);
    void logQuietly(const QString &text) const;

    AlertControls m_controls;
    AlertServices m_services;
    bool m_sending = false;
};

// Brings the main window to the front, as far as the desktop lets a program take the focus.
void Devant(QWidget &window);

} // namespace Alerts
