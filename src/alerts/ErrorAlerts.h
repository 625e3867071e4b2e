// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "alerts/SmtpSender.h"
#include "core/MessageLabels.h"
#include "core/Options.h"

class QLineEdit;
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
    // The error e-mail with this error text.
    virtual void SendErrorMail(const QString &errorText) = 0;
    // The same e-mail from a failure path no one watches (start-up, a failure with no job): settings
    // that are incomplete are logged instead of asked for in a box that would hold the program.
    virtual void sendErrorMailQuietly(const QString &errorText) = 0;
};

// The options page's controls the alerts' buttons drive.
struct AlertControls
{
    QLineEdit *on_equeued = nullptr; // the WAV file, as chosen in the file dialog
    QPushButton *Button34 = nullptr; // the test e-mail, unavailable while one is being sent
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
    Core::OptionsSource options;         // which alerts, the mail settings, the log switch
};

// The alerts as the options page sets them, and the page's buttons that try them.
class OptionAlerts final : public ErrorAlerts
{
public:
    OptionAlerts(AlertControls controls, AlertServices services);

    // Sound, window, e-mail, each when ticked; a desktop notification always.
    void RaiseErrorAlerts(const QString &message) override;
    // An alert e-mail that cannot go is shown once, in a notification and a history row, and its
    // error text waits for the next one.
    void SendErrorMail(const QString &errorText) override;
    void sendErrorMailQuietly(const QString &errorText) override;
    // Button34 "Essai d'envoi E-mail": the e-mail with the error text waiting, and a box that says
    // what stopped it.
    void testMail();
    // SpeedButton17: the WAV file, without waiting.
    void PlayWavFile();
    // SpeedButton18: the desktop's sound, then a tone of 100 Hz for 500 ms.
    void PlayErrorBeep();
    // SpeedButton16: the file dialog for the WAV file.
    void ChooseWavFile();

    // The desktop notifications: a failed backup, the end of the backups offered for a device.
    void notifyFailure(const QString &message);
    void notifyBackupsDone(const QString &volume);
    // The end of a device's backups when some failed: always told, urgent, naming each failure.
    void notifyBackupsFailed(const QString &summary);

    // The error text of the next e-mail: the last one that could not go, empty once one went.
    const QString &pendingErrorText() const { return m_pendingErrorText; }

    // How the e-mail reaches the server: trusted certificates and the time allowed (tests shorten it).
    SmtpTransport transport;

private:
    void soundAlert(const QString &wavFile);
    void windowAlert();
    static bool mailFieldsFilled(const Core::Options &options);
    QString missingMailFields() const;
    // Sends the e-mail of the error text waiting; the words for what stopped it, or nothing once it
    // has gone.
    std::optional<QString> sendMail(const Core::Options &options);
    QString failureWords(const SmtpResult &result, const SmtpServer &server,
                         const QString &typedServer) const;
    void showMailNotSent(const QString &words);
    void logQuietly(const QString &text) const;

    AlertControls m_controls;
    AlertServices m_services;
    QString m_pendingErrorText;
    bool m_sending = false;
};

// Brings the main window to the front, as far as the desktop lets a program take the focus.
void Devant(QWidget &window);

} // namespace Alerts
