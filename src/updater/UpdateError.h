// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

#include <QString>

namespace Updater {

// A failure of one step of the update. The window words the message from the
// kind; the detail is the failure's own text (a transfer error, an entry name).
class UpdateError : public std::runtime_error
{
public:
    enum class Kind
    {
        Transfer,           // connection, time-out or HTTP error status
        Cancelled,          // the window was closed during the transfer
        File,               // a local file could not be written
        NoPublicKey,        // the program holds no key to check releases with
        SignatureMalformed, // the published signature is not in minisign's form
        SignatureWrong,     // the signature does not match the archive or the key
        NoVersion,          // the signed comment names no release version
        ArchiveUnreadable,  // not a ZIP archive, or an entry that cannot be read
        EntryRefused,       // a name that would leave the installation folder, or a link
        InstallFailed,      // a file of the installation could not be written
    };

    explicit UpdateError(Kind kind, const QString &detail = {})
        : std::runtime_error(detail.toStdString())
        , m_kind(kind)
        , m_detail(detail)
    {
    }

    Kind kind() const { return m_kind; }
    QString detail() const { return m_detail; }

private:
    Kind m_kind;
    QString m_detail;
};

} // namespace Updater
