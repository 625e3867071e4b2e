// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include "platform/DataProtection.h"

namespace Platform {

// Secretbox under a random key of this user, kept mode 0600 in keyFile and
// made on first use. A key file of the wrong size is put aside at
// construction and a new key made in its place; keyNotice() says so.
class SodiumDataProtection final : public DataProtection
{
public:
    explicit SodiumDataProtection(QString keyFile = defaultKeyFile());

    QString protect(const QString &clearText) override;
    std::optional<QString> unprotect(const QString &stored) override;
    QString keyNotice() const override { return m_keyNotice; }

    static QString defaultKeyFile();

private:
    void loadKey();
    QByteArray makeKey();

    QString m_keyFile;
    QByteArray m_key;
    QString m_keyNotice;
    bool m_keyUnusable = false; // a key file is there that must not be replaced
};

} // namespace Platform
