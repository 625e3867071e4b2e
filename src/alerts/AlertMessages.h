// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/MessageLabels.h"

namespace Alerts::Messages {

// Shown by PlayWavFile in a box, only when neither the WAV file nor the desktop's own sound could
// be played.
inline constexpr Core::Message WavProblem{
    "alertWavProblem",
    "Il y a un problème avec le son WAV ! Peut-être le chemin indiqué n'est-il pas le bon..."};
// The missing e-mail settings, one message a line.
inline constexpr Core::Message MailFields{"alertMailFields",
                                          "Vous devez indiquer les renseignements suivants :"};
// The four field names follow MailFields in missingMailFields, one per line, in the same order as
// the fields mailFieldsFilled checks.
inline constexpr Core::Message MailServer{"alertMailServer", "Votre SMTP"};
inline constexpr Core::Message MailSender{"alertMailSender", "Votre E-mail"};
inline constexpr Core::Message MailRecipient{"alertMailRecipient", "L'e-mail du destinataire"};
inline constexpr Core::Message MailSubject{"alertMailSubject", "Le sujet de l'E-mail"};
// Closes the box after a blank line; the trailing blank inside the quotes is part of the text.
inline constexpr Core::Message MailOrUntick{"alertMailOrUntick", "Ou décochez l'option \"Envoyer E-mail\" "};
// The title of the file dialog opened by ChooseWavFile.
inline constexpr Core::Message ChooseWav{"alertChooseWav", "Ouvrir"};
// The title of every failure notification from notifyFailure.
inline constexpr Core::Message FailureTitle{"alertFailureTitle", "Erreur de sauvegarde"};
// notifyBackupsDone shows Done when the volume is empty and DoneOnVolume, with the volume in place
// of %1, otherwise.
inline constexpr Core::Message DoneTitle{"alertDoneTitle", "Sauvegardes terminées"};
inline constexpr Core::Message Done{"alertDone", "Les sauvegardes sont terminées."};
inline constexpr Core::Message DoneOnVolume{"alertDoneOnVolume", "Les sauvegardes de « %1 » sont terminées."};
// The title of notifyBackupsFailed, which is shown whatever the options say.
inline constexpr Core::Message FailedTitle{"alertFailedTitle", "Des sauvegardes ont échoué"};

// An e-mail that could not be sent: the title, then what stopped it, followed by the details.
inline constexpr Core::Message MailNotSentTitle{"alertMailNotSentTitle", "E-mail d'alerte non envoyé"};
// %1 gets either a reason followed by the sender's detail in parentheses, or the detail alone, as
// failureWords chooses.
inline constexpr Core::Message MailNotSent{"alertMailNotSent", "E-mail non envoyé : %1"};
// %1 is the server as typed in the options, trimmed, so a port the user gave is shown too.
inline constexpr Core::Message MailConnection{"alertMailConnection",
                                              "le serveur SMTP « %1 » n'a pas pu être joint"};
// %1 is the host as SmtpServer::parse encoded it, not the typed text.
inline constexpr Core::Message MailCertificate{
    "alertMailCertificate", "le certificat du serveur SMTP « %1 » n'est pas approuvé par le système"};
inline constexpr Core::Message MailLogin{"alertMailLogin",
                                         "le serveur SMTP a refusé l'identifiant ou le mot de passe"};
inline constexpr Core::Message MailAddress{
    "alertMailAddress", "le serveur SMTP a refusé l'adresse de l'expéditeur ou celle du destinataire"};

// The body of the alert e-mail; the subject is the user's own text. %1: the error, the date and time.
inline constexpr Core::Message MailGreeting{"alertMailGreeting", "Kestrivane vous informe !"};
// MailIntro, MailError and MailWhen are lines of errorMailLines, with %1 filled by the error text
// and by localDateTimeText.
inline constexpr Core::Message MailIntro{"alertMailIntro",
                                         "Une erreur est survenue lors de votre sauvegarde."};
inline constexpr Core::Message MailError{"alertMailError", "Erreur : %1. "};
inline constexpr Core::Message MailWhen{"alertMailWhen", "Date et heure : %1"};

// Holds each of the 23 messages declared above exactly once, in a different order from the
// declarations.
inline constexpr std::array All{
    WavProblem,       MailFields,   MailServer,     MailSender,      MailRecipient, MailSubject,
    MailOrUntick,     ChooseWav,    FailureTitle,   DoneTitle,       Done,          DoneOnVolume,
    MailNotSentTitle, MailNotSent,  MailConnection, MailCertificate, MailLogin,     MailAddress,
    FailedTitle,      MailGreeting, MailIntro,      MailError,       MailWhen};

} // namespace Alerts::Messages
