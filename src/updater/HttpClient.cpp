// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "updater/HttpClient.h"

#include <curl/curl.h>
#include <memory>

#include <QCoreApplication>
#include <QIODevice>

#include "updater/UpdateError.h"

namespace Updater {

namespace {

// Deleters so the libcurl handles and header list are released on every exit from transfer(),
// throws included.
struct EasyDeleter
{
    void operator()(CURL *easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter
{
    void operator()(CURLM *multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

// The easy handle stays attached to the multi handle for as long as this lives.
class Attachment final
{
public:
    // Declared after the handles in transfer(), this object is destroyed first, so the easy handle
    // is detached before either handle is cleaned up.
    Attachment(CURLM *multi, CURL *easy)
        : m_multi(multi)
        , m_easy(easy)
    {
        curl_multi_add_handle(m_multi, m_easy);
    }
    ~Attachment() { curl_multi_remove_handle(m_multi, m_easy); }
    Attachment(const Attachment &) = delete;
    Attachment &operator=(const Attachment &) = delete;

private:
    CURLM *m_multi;
    CURL *m_easy;
};

// State shared with receive() through CURLOPT_WRITEDATA: the sink to feed, the running byte count
// that drives progress, and the reason when the sink refuses.
struct Reception
{
    const std::function<bool(const char *, qsizetype)> *sink = nullptr;
    qint64 received = 0;
    QString sinkError;
};

// Returning 0 instead of the byte count makes libcurl abort the transfer; transfer() then raises a
// File error from sinkError rather than a Transfer one.
size_t receive(char *data, size_t size, size_t count, void *user)
{
    auto *reception = static_cast<Reception *>(user);
    const size_t bytes = size * count;
    if (!(*reception->sink)(data, qsizetype(bytes))) {
        reception->sinkError = QStringLiteral("écriture impossible");
        return 0; // aborts the transfer
    }
    reception->received += qint64(bytes);
    return bytes;
}

// Every transfer ends its progress, whatever way it ends.
class ProgressEnd final
{
public:
    // Keeps a reference, so the TransferProgress must outlive it; in transfer() it is the caller's
    // argument.
    explicit ProgressEnd(const TransferProgress &progress)
        : m_progress(progress)
    {
    }
    ~ProgressEnd()
    {
        if (m_progress.end)
            m_progress.end();
    }
    ProgressEnd(const ProgressEnd &) = delete;
    ProgressEnd &operator=(const ProgressEnd &) = delete;

private:
    const TransferProgress &m_progress;
};

constexpr int kEventSliceMs = 50;

} // namespace

QByteArray HttpClient::get(const QString &url, const TransferProgress &progress)
{
    QByteArray body;
    transfer(
        url,
        [&body](const char *data, qsizetype size) {
            body.append(data, size);
            return true;
        },
        progress);
    return body;
}

// A sink that writes fewer bytes than given fails the transfer; the catch replaces the generic
// text with the file's own error string.
void HttpClient::download(const QString &url, QIODevice &file, const TransferProgress &progress)
{
    try {
        transfer(
            url, [&file](const char *data, qsizetype size) { return file.write(data, size) == size; },
            progress);
    } catch (const UpdateError &error) {
        // A refused write is the file's failure, not the site's.
        if (error.kind() == UpdateError::Kind::File)
            throw UpdateError(UpdateError::Kind::File, file.errorString());
        throw;
    }
}

void HttpClient::transfer(const QString &url, const Sink &sink, const TransferProgress &progress)
{
    // A cancel made earlier raises at once, before any handle is created.
    if (m_cancelled)
        throw UpdateError(UpdateError::Kind::Cancelled);
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi)
        throw UpdateError(UpdateError::Kind::Transfer, QStringLiteral("libcurl"));

    std::unique_ptr<curl_slist, ListDeleter> headers;
    // curl_slist_append returns the new head or null; releasing before the call and resetting
    // after keeps a single owner of the list at each step.
    for (const char *header : {"Accept: text/html, */*", "Content-Type: text/html"})
        headers.reset(curl_slist_append(headers.release(), header));

    Reception reception;
    reception.sink = &sink;
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toUtf8();
    CURL *handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    curl_easy_setopt(handle, CURLOPT_COOKIEFILE, ""); // cookies kept for the request, none stored
    curl_easy_setopt(handle, CURLOPT_PROXY, "");      // never through a proxy
    // The address may come from the environment: it names a web site, never a local file.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 30L);
    // An HTTP status of 400 or more ends as an error instead of feeding the error page to the
    // sink.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reception);

    // Whether the loop ends or throws, these two are destroyed before the handles, so the handle
    // is detached and end() is called.
    const Attachment attachment(multi.get(), handle);
    const ProgressEnd progressEnd(progress);
    bool begun = false;
    qint64 reported = 0;
    // Starts at 1 so the loop runs; curl_multi_perform sets it to 0 once the transfer is over.
    int running = 1;
    while (running) {
        const CURLMcode state = curl_multi_perform(multi.get(), &running);
        if (state != CURLM_OK)
            throw UpdateError(UpdateError::Kind::Transfer, QString::fromUtf8(curl_multi_strerror(state)));
        // begin runs once, on the first round that saw bytes, with the Content-Length or -1; work
        // then gets the running total whenever it changed. Two chunks of 16384 and 8192 bytes
        // arriving between rounds give one work(24576).
        if (reception.received != reported) {
            if (!begun && progress.begin) {
                curl_off_t expected = -1;
                curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
                progress.begin(qint64(expected));
            }
            begun = true;
            reported = reception.received;
            if (progress.work)
                progress.work(reported);
        }
        if (!running)
            break;
        // Waits up to 50 ms for socket activity, then runs window events so a closed window can
        // call cancel(), checked right after.
        curl_multi_poll(multi.get(), nullptr, 0, kEventSliceMs, nullptr);
        QCoreApplication::processEvents();
        if (m_cancelled)
            throw UpdateError(UpdateError::Kind::Cancelled);
    }

    int left = 0;
    CURLcode result = CURLE_GOT_NOTHING;
    // Without a DONE message the result stays CURLE_GOT_NOTHING and ends as a transfer error.
    while (CURLMsg *message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    }
    // Checked before result, since a refused write also makes result fail; the sink's reason is
    // the more precise one.
    if (!reception.sinkError.isEmpty())
        throw UpdateError(UpdateError::Kind::File, reception.sinkError);
    if (result != CURLE_OK) {
        // The error buffer holds libcurl's detailed message when one was written, otherwise the
        // generic text for the code.
        const QString text =
            errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(result));
        throw UpdateError(UpdateError::Kind::Transfer, text.trimmed());
    }
}

} // namespace Updater
