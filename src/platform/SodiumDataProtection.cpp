#include "platform/SodiumDataProtection.h"

#include <sodium.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/Failure.h"

namespace Platform {

SodiumDataProtection::SodiumDataProtection(QString keyFile)
    : m_keyFile(std::move(keyFile))
{
    if (sodium_init() < 0)
        throw Core::Failure(QStringLiteral("La bibliothèque de chiffrement n'a pas pu démarrer"));
}

QString SodiumDataProtection::defaultKeyFile()
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString base = QDir::isAbsolutePath(config) ? config : QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Kestrivane/secret.key");
}

QByteArray SodiumDataProtection::key(bool create)
{
    if (!m_key.isEmpty())
        return m_key;
    QFile file(m_keyFile);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray stored = file.readAll();
        if (stored.size() == crypto_secretbox_KEYBYTES)
            m_key = stored;
        return m_key;
    }
    if (!create)
        return {};

    QByteArray fresh(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(fresh.data()));
    QDir().mkpath(QFileInfo(m_keyFile).absolutePath());
    QSaveFile out(m_keyFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || out.write(fresh) != fresh.size() || !out.commit())
        throw Core::Failure(QStringLiteral("Impossible de créer la clé de protection %1").arg(m_keyFile));
    m_key = fresh;
    return m_key;
}

QString SodiumDataProtection::protect(const QString &clearText)
{
    const QByteArray secretKey = key(true);
    const QByteArray message = clearText.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()), message.size(), nonce,
                          reinterpret_cast<const unsigned char *>(secretKey.constData()));
    return marker() + QString::fromLatin1(box.toBase64());
}

std::optional<QString> SodiumDataProtection::unprotect(const QString &stored)
{
    if (!isProtected(stored))
        return std::nullopt;
    const QByteArray secretKey = key(false);
    const QByteArray box = QByteArray::fromBase64(stored.mid(marker().size()).toLatin1());
    if (secretKey.isEmpty() || box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    const qsizetype cipherSize = box.size() - crypto_secretbox_NONCEBYTES;
    QByteArray message(cipherSize - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES, cipherSize, nonce,
                                   reinterpret_cast<const unsigned char *>(secretKey.constData()))
        != 0)
        return std::nullopt;
    return QString::fromUtf8(message);
}

} // namespace Platform
