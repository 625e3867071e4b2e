// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "SmtpPeer.h"

#include <QJsonDocument>
#include <QTest>

SmtpPeer::SmtpPeer(const Options &options)
{
    QStringList arguments{QStringLiteral(KV_SMTP_PEER_SCRIPT)};
    if (!options.certFile.isEmpty())
        arguments << QStringLiteral("--cert") << options.certFile << QStringLiteral("--key")
                  << options.keyFile;
    if (options.refuseEhlo)
        arguments << QStringLiteral("--refuse-ehlo");
    if (!options.password.isEmpty())
        arguments << QStringLiteral("--password") << options.password;
    for (const QString &address : options.refused)
        arguments << QStringLiteral("--refuse") << address;
    // Only stdout carries events; the script's stderr goes straight to the test's own stderr.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    // On a 20 s time-out m_port stays 0, so ready() is false and the test stops at its ASSERT.
    if (!waitFor(QStringLiteral("ready"), 20000))
        return;
    // waitFor has just seen a "ready" event, so constFirst() has one to read; its "port" field is
    // the port the script listens on.
    m_port = eventsOf(QStringLiteral("ready")).constFirst().value(QStringLiteral("port")).toInt();
}

SmtpPeer::~SmtpPeer()
{
    // Closing stdin is the only signal the script gets before it is killed after 5 s; the second
    // wait lets the kill finish.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString SmtpPeer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

void SmtpPeer::readEvents()
{
    // canReadLine needs a complete line, so a half-written event waits for a later call; a line
    // that is not a JSON object is still appended, as an empty object.
    while (m_process.canReadLine())
        m_events.append(QJsonDocument::fromJson(m_process.readLine()).object());
}

QList<QJsonObject> SmtpPeer::events()
{
    // m_events is never cleared, so this holds every event since start, with any newly arrived
    // lines read in first.
    readEvents();
    return m_events;
}

QList<QJsonObject> SmtpPeer::eventsOf(const QString &kind)
{
    QList<QJsonObject> found;
    for (const QJsonObject &event : events()) {
        if (event.value(QStringLiteral("event")).toString() == kind)
            found.append(event);
    }
    return found;
}

bool SmtpPeer::waitFor(const QString &kind, int timeoutMs)
{
    // The lambda blocks up to 10 ms for output, then checks all events so far, so a kind already
    // seen makes this return true at once.
    return QTest::qWaitFor(
        [&] {
            m_process.waitForReadyRead(10);
            return !eventsOf(kind).isEmpty();
        },
        timeoutMs);
}

QList<QByteArray> SmtpPeer::messages()
{
    QList<QByteArray> contents;
    for (const QJsonObject &event : eventsOf(QStringLiteral("message")))
        contents.append(QByteArray::fromBase64(event.value(QStringLiteral("content")).toString().toLatin1()));
    return contents;
}

bool SmtpPeer::makeCertificate(const QString &folder, QString *certFile, QString *keyFile)
{
    *certFile = folder + QStringLiteral("/cert.pem");
    *keyFile = folder + QStringLiteral("/key.pem");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1"),
                   QStringLiteral("-keyout"), *keyFile, QStringLiteral("-out"), *certFile});
    // The out paths are already set even when this returns false, on a 60 s time-out or a nonzero
    // exit.
    return openssl.waitForFinished(60000) && openssl.exitCode() == 0;
}
