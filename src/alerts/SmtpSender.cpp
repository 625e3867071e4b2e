// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "alerts/SmtpSender.h"

#include <curl/curl.h>
#include <future>
#include <memory>
#include <mutex>

#include <QEventLoop>
#include <QUrl>

#include "platform/TimedConnect.h"

namespace Alerts {

namespace {

// std::call_once makes the global init happen once even when sendMail runs on several threads;
// both public entry points call this.
void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The message handed to libcurl piece by piece.
struct Upload
{
    // A reference to the caller's message, which must live until curl_easy_perform returns.
    const QByteArray &data;
    qsizetype sent = 0;
};

size_t readMessage(char *buffer, size_t size, size_t count, void *userdata)
{
    auto *upload = static_cast<Upload *>(userdata);
    // Once everything has been sent, left is zero and the callback returns 0, which ends the
    // upload for libcurl.
    const size_t left = size_t(upload->data.size() - upload->sent);
    const size_t chunk = std::min(left, size * count);
    memcpy(buffer, upload->data.constData() + upload->sent, chunk);
    upload->sent += qsizetype(chunk);
    return chunk;
}

// The connection itself is bounded on its own; the server's greeting and the
// TLS handshake that follow have the time of the whole exchange.
curl_socket_t openConnected(void *timeoutMs, curlsocktype purpose, curl_sockaddr *address)
{
    // Only the main connection's socket is opened here; any other purpose is refused.
    if (purpose != CURLSOCKTYPE_IPCXN)
        return CURL_SOCKET_BAD;
    // The timeout is the int passed as CURLOPT_OPENSOCKETDATA, the transport's connectTimeoutMs; a
    // negative descriptor means the connect failed.
    const int fd =
        Platform::connectWithin(address->family, address->socktype, address->protocol, &address->addr,
                                address->addrlen, *static_cast<const int *>(timeoutMs));
    return fd < 0 ? CURL_SOCKET_BAD : fd;
}

// Tells libcurl the socket from openConnected is already connected, so it does not connect again.
int alreadyConnected(void *, curl_socket_t, curlsocktype)
{
    return CURL_SOCKOPT_ALREADY_CONNECTED;
}

// A nonzero return aborts the transfer; libcurl only calls this because CURLOPT_NOPROGRESS is set
// to 0.
int checkCancel(void *userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool> *>(userdata)->load() ? 1 : 0;
}

QByteArray envelopeAddress(const QString &address)
{
    return "<" + address.trimmed().toUtf8() + ">";
}

// An address that cannot change the command it is put in.
bool plainAddress(const QString &address)
{
    // Blanks, control characters (CR and LF included) and angle brackets are all below 0x21 or
    // tested directly, so none of them can get into MAIL FROM or RCPT TO; an empty address is
    // refused as well.
    const QString trimmed = address.trimmed();
    return !trimmed.isEmpty() && std::none_of(trimmed.begin(), trimmed.end(), [](QChar c) {
        return c.unicode() < 0x21 || c == QLatin1Char('<') || c == QLatin1Char('>');
    });
}

struct CurlDeleter
{
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

} // namespace

// Accepts "[address]", "[address]:port", "host:port" or a bare host; text with two or more colons
// and no brackets is taken whole as the host. Every rejection returns a server whose valid flag is
// false.
SmtpServer SmtpServer::parse(const QString &text)
{
    SmtpServer server;
    QString host = text.trimmed();
    QString port;
    bool portGiven = false;
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        const QString rest = close < 0 ? QString() : host.mid(close + 1);
        // After ']' there may only be nothing or ":port": "[::1]" and "[::1]:25" pass, "[::1]x"
        // fails.
        if (close < 0 || (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':'))))
            return server;
        portGiven = !rest.isEmpty();
        port = rest.mid(1);
        host = host.mid(1, close - 1);
    } else if (host.count(QLatin1Char(':')) == 1) {
        portGiven = true;
        port = host.section(QLatin1Char(':'), 1);
        host = host.section(QLatin1Char(':'), 0, 0);
    }
    if (portGiven) {
        // Only digits pass, so "+25" is refused; an overflow in toInt, or a digit toInt cannot
        // read, gives 0, which the range check then rejects, as it does "0" or "70000".
        const bool digits =
            !port.isEmpty() && std::all_of(port.begin(), port.end(), [](QChar c) { return c.isDigit(); });
        server.port = digits ? port.toInt() : 0;
        if (server.port < 1 || server.port > 65535)
            return server;
    }
    // Only a host name or an address: nothing that could add a login, a path or another scheme.
    QUrl url;
    // StrictMode makes a host with characters QUrl does not allow leave the URL invalid.
    url.setHost(host, QUrl::StrictMode);
    server.host = url.host(QUrl::FullyEncoded);
    server.valid = !host.isEmpty() && url.isValid() && !server.host.isEmpty();
    return server;
}

SmtpResult sendMail(const SmtpRequest &request, const std::atomic<bool> &cancel)
{
    initialiseCurlOnce();
    // The settings are checked before any connection is tried.
    if (!request.server.valid)
        return {false, QStringLiteral("serveur SMTP non valide"), SmtpFailure::Settings};
    if (!plainAddress(request.from) || !plainAddress(request.to))
        return {false, QStringLiteral("adresse e-mail non valide"), SmtpFailure::Settings};

    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return {false, QStringLiteral("client SMTP indisponible"), SmtpFailure::Other};
    QUrl url;
    url.setScheme(request.server.implicitTls() ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(request.server.host);
    url.setPort(request.server.port);
    const QByteArray urlText = url.toEncoded();
    const QByteArray from = envelopeAddress(request.from);
    // The envelope holds a single recipient.
    const std::unique_ptr<curl_slist, CurlDeleter> recipients(
        curl_slist_append(nullptr, envelopeAddress(request.to).constData()));
    const QByteArray login = request.login.toUtf8();
    const QByteArray password = request.password.toUtf8();
    const QByteArray caFile = request.transport.caFile.toLocal8Bit();
    // A login is only sent when both a login and a password are given.
    const bool authenticate = !login.isEmpty() && !password.isEmpty();
    Upload upload{request.message};
    // Zeroed so that it reads as empty when libcurl writes no detail.
    char errorText[CURL_ERROR_SIZE] = {};

    CURL *handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, urlText.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Needed because this runs on a worker thread, where libcurl must not use signals.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, openConnected);
    // Points into the request, which outlives curl_easy_perform.
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, &request.transport.connectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_SOCKOPTFUNCTION, alreadyConnected);
    // Both limits are the whole exchange time, since openConnected bounds the TCP connect on its
    // own.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(request.transport.exchangeTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(request.transport.exchangeTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, checkCancel);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &cancel);
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
    // STARTTLS whenever the server offers it; required before a login leaves this computer.
    const bool requireTls = authenticate && request.loginNeedsEncryption && !request.server.implicitTls();
    // CURLUSESSL_TRY falls back to plain text when the server offers no STARTTLS; CURLUSESSL_ALL
    // fails instead.
    curl_easy_setopt(handle, CURLOPT_USE_SSL, requireTls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));
    if (authenticate) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, login.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
        // Limits the login to the LOGIN mechanism.
        curl_easy_setopt(handle, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }

    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OK)
        return {true, {}, SmtpFailure::None};
    // Without requireTls, this code goes through failureOf like any other failure.
    if (code == CURLE_USE_SSL_FAILED && requireTls)
        return {false,
                QStringLiteral("le serveur SMTP ne propose pas de connexion chiffrée, l'identifiant et le "
                               "mot de passe ne sont pas envoyés en clair"),
                SmtpFailure::Encryption};
    long reply = 0;
    // The server's last reply code lets failureOf tell a refusal from a broken line.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &reply);
    const QString detail = QString::fromUtf8(errorText).trimmed();
    // libcurl's detailed message is preferred; the generic text for the code is used only when
    // none was written.
    return {false, detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail,
            failureOf(code, reply)};
}

// Codes not listed here become Other; CURLE_SEND_ERROR is split by the server's last reply.
SmtpFailure failureOf(int curlCode, long lastReply)
{
    switch (curlCode) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SSL_CONNECT_ERROR:
        return SmtpFailure::Connection;
    case CURLE_PEER_FAILED_VERIFICATION:
        return SmtpFailure::Certificate;
    case CURLE_LOGIN_DENIED:
        return SmtpFailure::Login;
    case CURLE_USE_SSL_FAILED:
        return SmtpFailure::Encryption;
    case CURLE_SEND_ERROR:
        // MAIL FROM or RCPT TO answered with a refusal; without a reply the line broke.
        return lastReply >= 400 ? SmtpFailure::Address : SmtpFailure::Connection;
    default:
        return SmtpFailure::Other;
    }
}

// sendMail runs on another thread while this thread's events keep running in a local loop. The
// lambda captures request, cancel and loop by reference, and all three live until exchange.get()
// returns.
SmtpResult sendMailLettingEventsRun(const SmtpRequest &request)
{
    initialiseCurlOnce();
    std::atomic<bool> cancel = false;
    QEventLoop loop;
    auto exchange = std::async(std::launch::async, [&] {
        SmtpResult result = sendMail(request, cancel);
        // Queued, so quit runs in the loop's own thread, even if it is queued before exec starts.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        return result;
    });
    loop.exec();
    // The loop also ends when the program exits: the exchange is then given up.
    cancel = true;
    return exchange.get();
}

} // namespace Alerts
