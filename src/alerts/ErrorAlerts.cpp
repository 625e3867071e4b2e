// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "alerts/ErrorAlerts.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTime>
#include <QWidget>

#include "alerts/AlertMessages.h"
#include "alerts/ErrorMail.h"
#include "journal/FileRecords.h"
#include "journal/LogFile.h"
#include "journal/LogLines.h"
#include "platform/DesktopNotifier.h"
#include "platform/Dialogs.h"
#include "platform/HostReachable.h"
#include "platform/Sound.h"

namespace Alerts {

namespace {

// The frequency in hertz and the duration in milliseconds that PlayErrorBeep passes to playTone
// after the desktop beep.
constexpr int kBeepToneHz = 100;
constexpr int kBeepToneMs = 500;

// Written to the log by sendErrorMailQuietly in place of the box that lists the missing settings.
const char kMailNotSentIncomplete[] =
    "E-mail non envoyé : le serveur SMTP, l'expéditeur, le destinataire ou le sujet manque";

// The title of every box these alerts open.
QString programName()
{
    return QCoreApplication::applicationName();
}

} // namespace

// services holds references to the sound, dialogs, notifier and history sink, so those objects
// must outlive this instance.
OptionAlerts::OptionAlerts(AlertControls controls, AlertServices services)
    : m_controls(controls)
    , m_services(std::move(services))
{
}

// The options are read once, so a change made while the alerts run takes effect next time. The
// e-mail comes last because sendMail runs an event loop until the exchange ends, and the other
// alerts should not wait for it.
void OptionAlerts::RaiseErrorAlerts(const QString &message)
{
    const Core::Options options = m_services.options();
    if (options.soundOnError)
        soundAlert(options.wavFile);
    if (options.windowOnError)
        windowAlert();
    notifyFailure(message);
    if (options.mailOnError)
        SendErrorMail(message);
}

// With no WAV file set, the beep and the tone play; otherwise PlayWavFile reads the path again
// from the options.
void OptionAlerts::soundAlert(const QString &wavFile)
{
    if (wavFile.isEmpty())
        PlayErrorBeep();
    else
        PlayWavFile();
}

void OptionAlerts::windowAlert()
{
    // The window pointer must not be null.
    QWidget &window = *m_services.window;
    // Without a tray the window was minimised where it would have been hidden.
    if (window.isMinimized() && !m_services.trayAvailable())
        window.showNormal();
    else
        window.show();
}

// The path comes from the saved options rather than from the WAV field, so the button plays the
// setting in force; an empty path does nothing and shows no box.
void OptionAlerts::PlayWavFile()
{
    const QString path = m_services.options().wavFile;
    if (path.isEmpty())
        return;
    // A file that cannot be played gives way to the desktop's own sound, as a missing one would.
    if (m_services.sound.playFile(path) || m_services.sound.beep())
        return;
    m_services.dialogs.inform(m_services.window, programName(),
                              m_services.messages.text(Messages::WavProblem));
}

void OptionAlerts::PlayErrorBeep()
{
    // The beep's result is ignored: the tone always follows.
    m_services.sound.beep();
    m_services.sound.playTone(kBeepToneHz, kBeepToneMs);
}

void OptionAlerts::ChooseWavFile()
{
    // The dialog starts from the field's current text; a cancelled dialog returns an empty string
    // and leaves the field as it was.
    const QString chosen =
        m_services.dialogs.openFile(m_services.window, m_services.messages.text(Messages::ChooseWav),
                                    m_controls.on_equeued->text(), QStringLiteral("wav (*.wav)"));
    if (!chosen.isEmpty())
        m_controls.on_equeued->setText(chosen);
}

// A field of blanks counts as missing. Login and password are not checked, since sendMail only
// logs in when both are given.
bool OptionAlerts::mailFieldsFilled(const Core::Options &options)
{
    for (const QString *field :
         {&options.smtpServer, &options.mailSender, &options.mailRecipient, &options.mailSubject}) {
        if (field->trimmed().isEmpty())
            return false;
    }
    return true;
}

void OptionAlerts::SendErrorMail(const QString &errorText)
{
    // The text is stored before any check, so it still waits for the next e-mail when the settings
    // are incomplete or another send is under way.
    m_pendingErrorText = errorText;
    const Core::Options options = m_services.options();
    if (!mailFieldsFilled(options)) {
        m_services.dialogs.inform(m_services.window, programName(), missingMailFields());
        return;
    }
    if (const std::optional<QString> words = sendMail(options))
        showMailNotSent(*words);
}

// No new error text is set here, so the test sends whatever text waits; with none, the error line
// reads "Erreur : . ". A failure goes to a box, not to a notification and the history.
void OptionAlerts::testMail()
{
    const Core::Options options = m_services.options();
    if (!mailFieldsFilled(options)) {
        m_services.dialogs.inform(m_services.window, programName(), missingMailFields());
        return;
    }
    if (const std::optional<QString> words = sendMail(options))
        m_services.dialogs.inform(m_services.window, programName(), *words);
}

QString OptionAlerts::missingMailFields() const
{
    // The result is the heading, a blank line, the four field names one per line, a blank line,
    // then MailOrUntick.
    const auto line = [this](const Core::Message &message) { return m_services.messages.text(message); };
    return line(Messages::MailFields) + QStringLiteral("\n\n") + line(Messages::MailServer) +
           QLatin1Char('\n') + line(Messages::MailSender) + QLatin1Char('\n') +
           line(Messages::MailRecipient) + QLatin1Char('\n') + line(Messages::MailSubject) +
           QStringLiteral("\n\n") + line(Messages::MailOrUntick);
}

// This differs from SendErrorMail only when the settings are incomplete: a log line instead of a
// modal box.
void OptionAlerts::sendErrorMailQuietly(const QString &errorText)
{
    m_pendingErrorText = errorText;
    const Core::Options options = m_services.options();
    if (!mailFieldsFilled(options)) {
        logQuietly(QString::fromUtf8(kMailNotSentIncomplete));
        return;
    }
    if (const std::optional<QString> words = sendMail(options))
        showMailNotSent(*words);
}

void OptionAlerts::showMailNotSent(const QString &words)
{
    // Shown, not alerted: an alert for it would be one more e-mail that cannot go.
    m_services.notifier.notify(m_services.messages.text(Messages::MailNotSentTitle), words,
                               Platform::DesktopNotifier::Urgency::Critical);
    m_services.rows.addHistoryRow(Journal::HistoryRows::error(QTime::currentTime(), words, false));
}

// For example, a Login failure whose detail is "Login denied" gives "E-mail non envoyé : le
// serveur SMTP a refusé l'identifiant ou le mot de passe (Login denied)". For Settings, Encryption
// and the remaining kinds, the sender's own text already says what went wrong and is used alone.
QString OptionAlerts::failureWords(const SmtpResult &result, const SmtpServer &server,
                                   const QString &typedServer) const
{
    const auto text = [this](const Core::Message &message) { return m_services.messages.text(message); };
    QString reason;
    switch (result.failure) {
    case SmtpFailure::Connection:
        reason = text(Messages::MailConnection).arg(typedServer.trimmed());
        break;
    case SmtpFailure::Certificate:
        reason = text(Messages::MailCertificate).arg(server.host);
        break;
    case SmtpFailure::Login:
        reason = text(Messages::MailLogin);
        break;
    case SmtpFailure::Address:
        reason = text(Messages::MailAddress);
        break;
    case SmtpFailure::None:
    case SmtpFailure::Settings:
    case SmtpFailure::Encryption:
    case SmtpFailure::Other:
        return text(Messages::MailNotSent).arg(result.error);
    }
    return text(Messages::MailNotSent).arg(reason + QStringLiteral(" (") + result.error + QLatin1Char(')'));
}

std::optional<QString> OptionAlerts::sendMail(const Core::Options &options)
{
    // A second request while one is under way (events run meanwhile) waits for the next
    // one: its error text stays waiting.
    if (m_sending)
        return std::nullopt;
    m_sending = true;
    // The guard below undoes the flag and the button on every return, including a failed send.
    m_controls.Button34->setEnabled(false);
    const auto done = qScopeGuard([this] {
        m_sending = false;
        m_controls.Button34->setEnabled(true);
    });

    // A copy taken now, so the check after the send can tell whether a newer error arrived during
    // it.
    const QString errorText = m_pendingErrorText;
    const QDateTime now = QDateTime::currentDateTime();
    SmtpRequest request;
    request.server = SmtpServer::parse(options.smtpServer);
    request.from = options.mailSender;
    request.to = options.mailRecipient;
    request.login = options.smtpLogin;
    request.password = options.smtpPassword;
    // A login to a loopback host is not forced through STARTTLS.
    request.loginNeedsEncryption = !Platform::isLoopbackHost(request.server.host);
    request.transport = transport;
    const QString &userText = options.mailText;
    // An empty text adds no line, whereas splitting it would add one empty line.
    const QStringList userLines = userText.isEmpty() ? QStringList() : userText.split(QLatin1Char('\n'));
    request.message = plainTextMessage(
        request.from, request.to, options.mailSubject,
        errorMailLines(m_services.messages, errorText, localDateTimeText(now), userLines), now);

    // Blocks here while the event loop runs, which is why m_sending guards against reentry.
    const SmtpResult result = sendMailLettingEventsRun(request);
    if (!result.sent) {
        // The failure is logged here; each caller chooses whether it also goes to a box or to a
        // notification and history row.
        const QString words = failureWords(result, request.server, options.smtpServer);
        logQuietly(words);
        return words;
    }
    // An error recorded while this one was being sent stays for the next e-mail.
    if (m_pendingErrorText == errorText)
        m_pendingErrorText.clear();
    return std::nullopt;
}

void OptionAlerts::logQuietly(const QString &text) const
{
    // With the log switched off in the options, nothing is written.
    if (!m_services.options().logFile)
        return;
    // The alerts run inside failure paths: a log that cannot be written is not one more failure.
    try {
        Journal::WriteLogLine(Journal::LogLines::error(QTime::currentTime(), text));
    } catch (...) {
        // The text still reaches Qt's warning output when the log line throws.
        qWarning("Kestrivane: %s", qUtf8Printable(text));
    }
}

void OptionAlerts::notifyFailure(const QString &message)
{
    m_services.notifier.notify(m_services.messages.text(Messages::FailureTitle), message,
                               Platform::DesktopNotifier::Urgency::Critical);
}

void OptionAlerts::notifyBackupsFailed(const QString &summary)
{
    m_services.notifier.notify(m_services.messages.text(Messages::FailedTitle), summary,
                               Platform::DesktopNotifier::Urgency::Critical);
}

// Unlike the failure notifications, this one is shown only when notifyDone is set.
void OptionAlerts::notifyBackupsDone(const QString &volume)
{
    if (!m_services.options().notifyDone)
        return;
    const QString body = volume.isEmpty() ? m_services.messages.text(Messages::Done)
                                          : m_services.messages.text(Messages::DoneOnVolume).arg(volume);
    m_services.notifier.notify(m_services.messages.text(Messages::DoneTitle), body,
                               Platform::DesktopNotifier::Urgency::Normal);
}

void Devant(QWidget &window)
{
    // The window is raised first, then asked for the focus.
    window.raise();
    window.activateWindow();
}

} // namespace Alerts
