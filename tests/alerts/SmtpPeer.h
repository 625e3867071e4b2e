// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// The test's SMTP server: Python's aiosmtpd on a free loopback port, with
// AUTH LOGIN, and STARTTLS when a certificate is given. The test reads back
// what it received, event by event.
class SmtpPeer final
{
public:
    struct Options
    {
        QString certFile; // with keyFile: STARTTLS offered
        QString keyFile;
        bool refuseEhlo = false; // answers EHLO with an error, so the client says HELO
        QString password;        // when given, the only one a login is accepted with
        QStringList refused;     // addresses MAIL FROM and RCPT TO refuse
    };

    explicit SmtpPeer(const Options &options);
    SmtpPeer()
        : SmtpPeer(Options{})
    {
    }
    ~SmtpPeer();
    SmtpPeer(const SmtpPeer &) = delete;
    SmtpPeer &operator=(const SmtpPeer &) = delete;

    bool ready() const { return m_port > 0; }
    // "127.0.0.1:port", as typed in the SMTP server field.
    QString address() const;

    // Every event read so far ("EHLO", "HELO", "auth", "message").
    QList<QJsonObject> events();
    // Waits until an event of that kind has come; false after the time-out.
    bool waitFor(const QString &kind, int timeoutMs = 10000);
    QList<QJsonObject> eventsOf(const QString &kind);
    // The raw bytes of each message received, as the client sent them after DATA.
    QList<QByteArray> messages();

    // Makes a self-signed certificate for 127.0.0.1 and localhost in folder.
    static bool makeCertificate(const QString &folder, QString *certFile, QString *keyFile);

private:
    void readEvents();

    QProcess m_process;
    QList<QJsonObject> m_events;
    int m_port = 0;
};
