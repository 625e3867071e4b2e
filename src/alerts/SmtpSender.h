// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

#include <QByteArray>
#include <QString>

namespace Alerts {

// The SMTP server as the user names it: "host" or "host:port" ("[::1]:25" for
// an IPv6 address with a port). Port 25 when none is given; port 465 speaks
// TLS from the start.
struct SmtpServer
{
    QString host;
    int port = 25;
    bool valid = false;

    bool implicitTls() const { return port == 465; }
    static SmtpServer parse(const QString &text);
};

// How the client reaches the server, apart from what the user types.
struct SmtpTransport
{
    QString caFile;                // further trusted certificates; empty: the system's
    int connectTimeoutMs = 300;    // to make the connection
    int exchangeTimeoutMs = 20000; // for the whole exchange, so a silent server is given up
};

struct SmtpRequest
{
    SmtpServer server;
    QString from;
    QString to;    // the one recipient
    QString login; // with the password, AUTH LOGIN; either empty: no authentication
    QString password;
    QByteArray message; // headers and body, lines ended by CRLF
    // The login and password go only over an encrypted connection (STARTTLS or
    // TLS from the start); false for a server on this computer.
    bool loginNeedsEncryption = true;
    SmtpTransport transport;
};

// What stopped an e-mail, as the user can act on it.
enum class SmtpFailure
{
    None,
    Settings,    // the server or an address as typed cannot be used
    Connection,  // the server could not be reached, or the exchange broke off
    Certificate, // the server's certificate is not one the system trusts
    Encryption,  // no encrypted connection for a login that must not go in clear
    Login,       // the login or the password was refused
    Address,     // the server refused the sender or the recipient
    Other,
};

struct SmtpResult
{
    bool sent = false;
    QString error; // why it was not sent, in the client's or the server's words; never holds the password
    SmtpFailure failure = SmtpFailure::None;
};

// The kind of failure a libcurl result and the server's last reply code stand for.
SmtpFailure failureOf(int curlCode, long lastReply);

// The whole exchange (EHLO or HELO, STARTTLS when offered, AUTH LOGIN, MAIL,
// RCPT, DATA, QUIT) on the calling thread; cancel ends it early.
SmtpResult sendMail(const SmtpRequest &request, const std::atomic<bool> &cancel);

// The same exchange on a worker thread while the caller's events keep running;
// returns when it has ended. An exit of the program cuts it short.
SmtpResult sendMailLettingEventsRun(const SmtpRequest &request);

} // namespace Alerts
