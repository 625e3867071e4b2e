#pragma once

#include <QByteArray>

#include "platform/DataProtection.h"

namespace Platform {

// Secretbox under a random key of this user, kept mode 0600 in keyFile and
// made on first use.
class SodiumDataProtection final : public DataProtection
{
public:
    explicit SodiumDataProtection(QString keyFile = defaultKeyFile());

    QString protect(const QString &clearText) override;
    std::optional<QString> unprotect(const QString &stored) override;

    static QString defaultKeyFile();

private:
    QByteArray key(bool create);

    QString m_keyFile;
    QByteArray m_key;
};

} // namespace Platform
