// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "alerts/SmtpSender.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "SmtpPeer.h"
#include "alerts/ErrorMail.h"

namespace {

// The server string goes through SmtpServer::parse as a typed setting would; the subject carries a
// non-ASCII letter and the body is the given lines.
Alerts::SmtpRequest requestTo(const QString &server, const QStringList &lines = {QStringLiteral("corps")})
{
    Alerts::SmtpRequest request;
    request.server = Alerts::SmtpServer::parse(server);
    request.from = QStringLiteral("kestrivane@example.org");
    request.to = QStringLiteral("moi@example.org");
    request.message = Alerts::plainTextMessage(request.from, request.to, QStringLiteral("Sujet é"), lines,
                                               QDateTime::currentDateTime());
    return request;
}

// The body of a message as received: what follows the blank line after the headers.
QByteArray bodyOf(const QByteArray &message)
{
    // Skips the four bytes of "\r\n\r\n"; with no blank line, indexOf gives -1 and the result
    // starts at byte 3.
    return message.mid(message.indexOf("\r\n\r\n") + 4);
}

} // namespace

TEST(SmtpSender, DeliversTheMessageByteForByteWithItsEnvelope)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ready());
    // Lines starting with a dot must not end the DATA section early nor lose their dot.
    Alerts::SmtpRequest request = requestTo(peer.address(), {QStringLiteral(" "), QStringLiteral("."),
                                                             QStringLiteral(".cache"), QStringLiteral("é")});

    const Alerts::SmtpResult result = Alerts::sendMailLettingEventsRun(request);

    ASSERT_TRUE(result.sent) << result.error.toStdString();
    ASSERT_TRUE(peer.waitFor(QStringLiteral("message")));
    const QJsonObject received = peer.eventsOf(QStringLiteral("message")).constFirst();
    EXPECT_EQ(received.value(QStringLiteral("mail_from")).toString(),
              QStringLiteral("kestrivane@example.org"));
    EXPECT_EQ(received.value(QStringLiteral("rcpt_tos")).toArray(),
              QJsonArray{QStringLiteral("moi@example.org")});
    EXPECT_EQ(peer.messages().constFirst(), request.message);
    // The four lines come back joined by CRLF, each leading dot intact, and é as its two UTF-8
    // bytes C3 A9, so the body travels as raw UTF-8.
    EXPECT_EQ(bodyOf(peer.messages().constFirst()), QByteArray(" \r\n.\r\n.cache\r\n\xc3\xa9\r\n"));
    // One EHLO means a single greeting; no "auth" event, as the request has no login.
    EXPECT_EQ(peer.eventsOf(QStringLiteral("EHLO")).size(), 1);
    EXPECT_TRUE(peer.eventsOf(QStringLiteral("auth")).isEmpty());
}

TEST(SmtpSender, LogsInWithAuthLoginOnlyWhenBothLoginAndPasswordAreGiven)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ready());
    const struct
    {
        const char *login;
        const char *password;
        // Only the first case has both a login and a password; the euro sign checks that a
        // non-ASCII password arrives intact.
        bool authenticates;
    } cases[] = {{"jean", "s3cr€t", true}, {"jean", "", false}, {"", "s3cr€t", false}};
    int delivered = 0;
    for (const auto &c : cases) {
        Alerts::SmtpRequest request = requestTo(peer.address());
        request.login = QString::fromUtf8(c.login);
        request.password = QString::fromUtf8(c.password);
        request.loginNeedsEncryption = false; // the server is on this computer

        ASSERT_TRUE(Alerts::sendMailLettingEventsRun(request).sent) << c.login << c.password;
        // Waiting for message number delivered + 1 before the next case means each send has
        // finished at the server, so the single "auth" event can be matched to the case that
        // should log in.
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.messages().size() == delivered + 1; }, 10000));
        ++delivered;
    }
    const QList<QJsonObject> logins = peer.eventsOf(QStringLiteral("auth"));
    // Exactly one login across three sends: an empty login or an empty password must skip AUTH.
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins.constFirst().value(QStringLiteral("mechanism")).toString(), QStringLiteral("LOGIN"));
    EXPECT_EQ(logins.constFirst().value(QStringLiteral("login")).toString(), QStringLiteral("jean"));
    EXPECT_EQ(logins.constFirst().value(QStringLiteral("password")).toString(), QStringLiteral("s3cr€t"));
}

TEST(SmtpSender, SaysHeloWhenTheServerRefusesEhlo)
{
    // Options is an aggregate filled in field order: no certificate or key, refuseEhlo true.
    SmtpPeer peer(SmtpPeer::Options{{}, {}, true});
    ASSERT_TRUE(peer.ready());

    ASSERT_TRUE(Alerts::sendMailLettingEventsRun(requestTo(peer.address())).sent);

    ASSERT_TRUE(peer.waitFor(QStringLiteral("message")));
    // HELO is counted only after the message arrived, so the client fell back and still delivered.
    EXPECT_EQ(peer.eventsOf(QStringLiteral("HELO")).size(), 1);
}

TEST(SmtpSender, StartsTlsWhenOfferedAndOnlyThenSendsALoginThatMustBeEncrypted)
{
    QTemporaryDir folder;
    QString cert;
    QString key;
    ASSERT_TRUE(SmtpPeer::makeCertificate(folder.path(), &cert, &key));
    {
        SmtpPeer peer(SmtpPeer::Options{cert, key, false});
        ASSERT_TRUE(peer.ready());
        Alerts::SmtpRequest request = requestTo(peer.address());
        request.login = QStringLiteral("jean");
        request.password = QStringLiteral("motdepasse");
        // The client trusts the self-signed certificate through this CA file; without it the same
        // peer gives SmtpFailure::Certificate, as SaysWhatStoppedTheMail checks.
        request.transport.caFile = cert;

        const Alerts::SmtpResult result = Alerts::sendMailLettingEventsRun(request);

        ASSERT_TRUE(result.sent) << result.error.toStdString();
        ASSERT_TRUE(peer.waitFor(QStringLiteral("message")));
        // tls true on both events means STARTTLS came before the login and before the message.
        EXPECT_TRUE(peer.eventsOf(QStringLiteral("auth")).constFirst().value(QStringLiteral("tls")).toBool());
        EXPECT_TRUE(
            peer.eventsOf(QStringLiteral("message")).constFirst().value(QStringLiteral("tls")).toBool());
    }
    {
        // A server without STARTTLS: the login would go in clear, so nothing goes.
        SmtpPeer peer;
        ASSERT_TRUE(peer.ready());
        Alerts::SmtpRequest request = requestTo(peer.address());
        request.login = QStringLiteral("jean");
        request.password = QStringLiteral("motdepasse");

        // loginNeedsEncryption keeps its default here, unlike the tests that clear it.
        const Alerts::SmtpResult result = Alerts::sendMailLettingEventsRun(request);

        EXPECT_FALSE(result.sent);
        EXPECT_TRUE(result.error.contains(QStringLiteral("chiffrée"))) << result.error.toStdString();
        EXPECT_FALSE(result.error.contains(QStringLiteral("motdepasse")));
        // Waiting for EHLO proves the client reached the server, so the absent auth and message
        // come from its refusal, not from a failed connection.
        ASSERT_TRUE(peer.waitFor(QStringLiteral("EHLO")));
        EXPECT_TRUE(peer.eventsOf(QStringLiteral("auth")).isEmpty());
        EXPECT_TRUE(peer.eventsOf(QStringLiteral("message")).isEmpty());
    }
}

TEST(SmtpSender, AClosedPortOrASilentServerIsGivenUpWhileEventsKeepRunning)
{
    QTcpServer closed;
    // Listening on port 0 lets the system pick a free port; closing it right away leaves a port
    // nothing listens on, so connecting is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    // Accepts the connection and never says a word.
    QTcpServer silent;
    // silent never takes or answers the pending connection, so no greeting ever comes.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));

    for (const quint16 port : {closedPort, silent.serverPort()}) {
        Alerts::SmtpRequest request = requestTo(QStringLiteral("127.0.0.1:%1").arg(port));
        // 1.5 s for the whole exchange keeps the silent case short, well under the 10 s bound
        // checked below.
        request.transport.exchangeTimeoutMs = 1500;
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        // A 20 ms timer counts how often the event loop ran; more than 10 ticks means it ran
        // through at least 220 ms of the send.
        timer.start(20);
        QElapsedTimer clock;
        clock.start();

        const Alerts::SmtpResult result = Alerts::sendMailLettingEventsRun(request);

        EXPECT_FALSE(result.sent) << port;
        EXPECT_FALSE(result.error.isEmpty()) << port;
        EXPECT_LT(clock.elapsed(), 10000) << port;
        if (port == silent.serverPort()) {
            // Only the connection has 300 ms: the greeting is awaited for the whole exchange.
            EXPECT_GE(clock.elapsed(), 1400);
            EXPECT_GT(ticks, 10) << "the window's events run during the exchange";
        }
    }
}

// Each failure the user can act on is told apart from the others.
TEST(SmtpSender, SaysWhatStoppedTheMail)
{
    QTemporaryDir folder;
    QString cert;
    QString key;
    // The certificate case's request sets no caFile, so this self-signed certificate has nothing
    // that makes the client trust it.
    ASSERT_TRUE(SmtpPeer::makeCertificate(folder.path(), &cert, &key));
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString closedServer = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();

    using Alerts::SmtpFailure;
    struct Case
    {
        const char *what;
        // Filled in Options field order: certFile, keyFile, refuseEhlo, password, refused.
        SmtpPeer::Options peer;
        QString login; // with the password "faux"
        SmtpFailure failure;
    } cases[] = {
        {"certificate the system does not trust", {cert, key, false, {}, {}}, {}, SmtpFailure::Certificate},
        {"login refused",
         {{}, {}, false, QStringLiteral("juste"), {}},
         QStringLiteral("jean"),
         SmtpFailure::Login},
        {"sender refused",
         {{}, {}, false, {}, {QStringLiteral("kestrivane@example.org")}},
         {},
         SmtpFailure::Address},
        {"recipient refused",
         {{}, {}, false, {}, {QStringLiteral("moi@example.org")}},
         {},
         SmtpFailure::Address},
    };
    for (const Case &c : cases) {
        SmtpPeer peer(c.peer);
        ASSERT_TRUE(peer.ready()) << c.what;
        Alerts::SmtpRequest request = requestTo(peer.address());
        request.login = c.login;
        // Every case sends "faux", so the login case fails against the peer's "juste"; the other
        // cases have an empty login and never try AUTH.
        request.password = QStringLiteral("faux");
        // No peer here offers STARTTLS except the certificate one, so keeping the encryption rule
        // would stop the login case with the encryption error instead of SmtpFailure::Login.
        request.loginNeedsEncryption = false;
        const Alerts::SmtpResult result = Alerts::sendMailLettingEventsRun(request);
        EXPECT_FALSE(result.sent) << c.what;
        EXPECT_EQ(result.failure, c.failure) << c.what << ": " << result.error.toStdString();
        EXPECT_FALSE(result.error.isEmpty()) << c.what;
        EXPECT_TRUE(peer.eventsOf(QStringLiteral("message")).isEmpty()) << c.what;
    }
    // The closed port has no peer, so it is checked after the loop.
    const Alerts::SmtpResult refused = Alerts::sendMailLettingEventsRun(requestTo(closedServer));
    EXPECT_EQ(refused.failure, SmtpFailure::Connection) << refused.error.toStdString();
}

TEST(SmtpSender, RefusesAddressesThatWouldChangeTheCommands)
{
    Alerts::SmtpRequest request = requestTo(QStringLiteral("127.0.0.1:25"));
    for (const char *address :
         {"moi@example.org> SIZE=1", "moi@example.org\r\nRCPT TO:<x@y>", "moi @example.org"}) {
        request.to = QString::fromLatin1(address);
        // The same validation error for each shows the address itself was refused, not a failed
        // connection to port 25.
        const Alerts::SmtpResult result = Alerts::sendMail(request, false);
        EXPECT_FALSE(result.sent) << address;
        EXPECT_EQ(result.error, QStringLiteral("adresse e-mail non valide")) << address;
    }
}
