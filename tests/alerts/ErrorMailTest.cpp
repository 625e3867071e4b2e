// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "alerts/ErrorMail.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTimeZone>

#include "alerts/SmtpSender.h"

namespace {

// The message as Python's e-mail parser reads it: subject, charset, then the body.
QString parsedByPython(const QByteArray &message)
{
    // Runs the system's Python 3 on the message given on standard input with the strict default
    // policy; any parse defect fails the assertion and gives a non-zero exit.
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, email, email.policy\n"
                        "m = email.message_from_bytes(sys.stdin.buffer.read(), policy=email.policy.default)\n"
                        "assert not m.defects, m.defects\n"
                        "sys.stdout.buffer.write('\\n'.join([m['Subject'], m['From'], m['To'],\n"
                        "    m.get_content_type(), m.get_content_charset(), "
                        "m.get_content().replace('\\r\\n', '\\n')]).encode())\n")});
    python.write(message);
    python.closeWriteChannel();
    // Waits up to 20 seconds for the parser before its answer is read.
    python.waitForFinished(20000);
    // On failure, the parser's error output is shown with the test.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput());
}

} // namespace

TEST(ErrorMail, BodyLinesInOrderWithThePendingErrorBetweenItsMarks)
{
    const QStringList user{QStringLiteral("Bureau de Lyon"), QStringLiteral("poste 12")};
    // The body is a blank line, two fixed lines, a blank, the error followed by a full stop, the
    // date line, a blank, and then the user's lines.
    EXPECT_EQ(Alerts::errorMailLines({}, QStringLiteral("Cible non présente /media/cle"),
                                     QStringLiteral("16/12/2026 09:05:07"), user),
              QStringList({QStringLiteral(" "), QStringLiteral("Kestrivane vous informe !"),
                           QStringLiteral("Une erreur est survenue lors de votre sauvegarde."),
                           QStringLiteral(" "), QStringLiteral("Erreur : Cible non présente /media/cle. "),
                           QStringLiteral("Date et heure : 16/12/2026 09:05:07"), QStringLiteral(" "),
                           QStringLiteral("Bureau de Lyon"), QStringLiteral("poste 12")}));
    // Nothing pending, as for the test button: the marks meet.
    EXPECT_EQ(Alerts::errorMailLines({}, QString(), QString(), {}).at(4), QStringLiteral("Erreur : . "));
}

TEST(ErrorMail, SubjectsAndBodiesReadBackByAnIndependentParser)
{
    // The time is one hour ahead of UTC, which the Date header must show as +0100.
    const QDateTime date(QDate(2026, 12, 16), QTime(9, 5, 7), QTimeZone(3600));
    // The subjects are plain, non-ASCII, long, encoded-looking and one holding CR LF; each must
    // come back exactly, and the CR LF must not start a new header.
    const QString subjects[] = {
        QStringLiteral("Sauvegarde"),
        QStringLiteral("Échec de la sauvegarde — clé USB"),
        // Long enough to need several encoded words, with accents astride the cuts.
        QStringLiteral("éééééééééééééééééééééééééééééééééé sauvegarde de « Mes documents » échouée àèù"),
        QStringLiteral("=?UTF-8?B?looks encoded?="),
        QStringLiteral("retour\r\nBcc: intrus@example.org"),
    };
    for (const QString &subject : subjects) {
        const QByteArray message = Alerts::plainTextMessage(
            QStringLiteral("moi@example.org"), QStringLiteral("toi@example.org"), subject,
            {QStringLiteral("ligne é"), QStringLiteral("deux\nlignes")}, date);
        // Each line, split at LF, must stay within 78 characters, the long subject included.
        for (const QByteArray &line : message.split('\n'))
            EXPECT_LE(line.size(), 78) << line.toStdString();
        // The CR LF is expected back as a single space within the subject.
        const QString expectedSubject = QString(subject).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        EXPECT_EQ(parsedByPython(message),
                  expectedSubject + QStringLiteral("\nmoi@example.org\ntoi@example.org\ntext/plain\nutf-8\n"
                                                   "ligne é\ndeux\nlignes\n"));
    }
    const QByteArray message =
        Alerts::plainTextMessage(QStringLiteral("a@b"), QStringLiteral("c@d"), QStringLiteral("s"), {}, date);
    // The Date header keeps the offset it was given.
    EXPECT_TRUE(message.contains("\r\nDate: Wed, 16 Dec 2026 09:05:07 +0100\r\n"));
    // The headers end with the blank line, and with no body lines nothing follows it.
    EXPECT_TRUE(message.endsWith("Content-Transfer-Encoding: 8bit\r\n\r\n"));
}

TEST(SmtpServer, HostAndPortAsTyped)
{
    // Each case gives the text as typed, whether it is accepted, and the host and port it yields.
    const struct
    {
        const char *typed;
        bool valid;
        const char *host;
        int port;
    } cases[] = {
        {"smtp.example.org", true, "smtp.example.org", 25},
        {" smtp.example.org:587 ", true, "smtp.example.org", 587},
        {"mail.example.org:465", true, "mail.example.org", 465},
        {"192.0.2.7:2525", true, "192.0.2.7", 2525},
        {"[::1]:2525", true, "::1", 2525},
        {"::1", true, "::1", 25},
        {"", false, "", 0},
        {"smtp.example.org:", false, "", 0},
        {"smtp.example.org:0", false, "", 0},
        {"smtp.example.org:70000", false, "", 0},
        {"smtp.example.org:+25", false, "", 0},
        {"smtp.example.org:2x", false, "", 0},
        {"moi@smtp.example.org", false, "", 0},
        {"smtp.example.org/chemin", false, "", 0},
        {"smtp example org", false, "", 0},
        {"[::1", false, "", 0},
    };
    for (const auto &c : cases) {
        const Alerts::SmtpServer server = Alerts::SmtpServer::parse(QString::fromUtf8(c.typed));
        EXPECT_EQ(server.valid, c.valid) << c.typed;
        // Host and port are only compared for accepted texts.
        if (c.valid) {
            EXPECT_EQ(server.host, QString::fromUtf8(c.host)) << c.typed;
            EXPECT_EQ(server.port, c.port) << c.typed;
        }
    }
    // Port 465 is taken as TLS from the start, and 587 is not.
    EXPECT_TRUE(Alerts::SmtpServer::parse(QStringLiteral("mail.example.org:465")).implicitTls());
    EXPECT_FALSE(Alerts::SmtpServer::parse(QStringLiteral("mail.example.org:587")).implicitTls());
}
