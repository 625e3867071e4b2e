// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

class QIODevice;

namespace Updater {

// Progress of one GET: begin once the first bytes arrive (expected size, -1
// when the server does not say), work as they come in, end in every case.
struct TransferProgress
{
    std::function<void(qint64 expected)> begin;
    std::function<void(qint64 received)> work;
    std::function<void()> end;
};

// GET requests through libcurl, with the headers the update site knows. Pending
// events run while a request is under way, so the window repaints and can be
// closed; a closed window cancels the request. Failures raise UpdateError.
class HttpClient final
{
public:
    // The body of the resource, held in memory.
    QByteArray get(const QString &url, const TransferProgress &progress = {});
    // The body of the resource, written to an open file.
    void download(const QString &url, QIODevice &file, const TransferProgress &progress = {});
    // Ends the request under way, and any later one, with Kind::Cancelled.
    void cancel() { m_cancelled = true; }

private:
    using Sink = std::function<bool(const char *data, qsizetype size)>;
    void transfer(const QString &url, const Sink &sink, const TransferProgress &progress);

    bool m_cancelled = false;
};

} // namespace Updater
