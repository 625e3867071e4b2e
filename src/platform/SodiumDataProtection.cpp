// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SodiumDataProtection.h"

#include <sodium.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/Failure.h"

namespace Platform {

SodiumDataProtection::SodiumDataProtection(QString keyFile)
    : m_keyFile(std::move(keyFile))
{
    // sodium_init() must succeed before any key or random bytes are made. Only a negative result
    // is a failure, since a repeated initialisation returns 1 instead. The key is read here so
    // that a wrong-sized file is set aside and reported before first use.
    if (sodium_init() < 0)
        throw Core::Failure(QStringLiteral("La bibliothèque de chiffrement n'a pas pu démarrer"));
    loadKey();
}

QString SodiumDataProtection::defaultKeyFile()
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME counts. An empty or relative value falls back to
    // ~/.config/Kestrivane/secret.key.
    const QString base =
        QDir::isAbsolutePath(config) ? config : QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Kestrivane/secret.key");
}

void SodiumDataProtection::loadKey()
{
    QFile file(m_keyFile);
    // A missing file is not an error: m_key stays empty and the first protect() makes a key.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        // Replacing a key only this moment cannot read would lose every value it protects.
        m_keyNotice = QStringLiteral("Impossible de lire la clé de protection %1 : %2")
                          .arg(m_keyFile, file.errorString());
        // Once m_keyUnusable is set, makeKey() throws m_keyNotice and unprotect() finds no key, so
        // the file is never overwritten in place.
        m_keyUnusable = true;
        return;
    }
    // One byte more than a key is read so that a longer file can be told apart from a good one.
    // With 32-byte keys, a 40-byte file reads as 33 bytes and is set aside; an empty file is set
    // aside too.
    const QByteArray stored = file.read(crypto_secretbox_KEYBYTES + 1);
    file.close();
    if (stored.size() == crypto_secretbox_KEYBYTES) {
        m_key = stored;
        return;
    }

    // A key of another size is never used. It is kept aside rather than deleted: it may be
    // the damaged copy of one someone can still restore by hand.
    const QString aside = m_keyFile + QStringLiteral(".invalide-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(m_keyFile, aside)) {
        m_keyNotice =
            QStringLiteral("La clé de protection %1 n'a pas la bonne taille et n'a pas pu être mise de côté")
                .arg(m_keyFile);
        m_keyUnusable = true;
        return;
    }
    // After a successful rename, m_key stays empty, so the next protect() makes the new key that
    // this notice promises.
    m_keyNotice =
        QStringLiteral("La clé de protection %1 n'avait pas la bonne taille (%2 octets au lieu de %3) : "
                       "elle a été mise de côté sous %4 et une nouvelle clé la remplace.")
            .arg(m_keyFile)
            .arg(stored.size())
            .arg(crypto_secretbox_KEYBYTES)
            .arg(aside);
}

QByteArray SodiumDataProtection::makeKey()
{
    if (m_keyUnusable)
        throw Core::Failure(m_keyNotice);
    QByteArray fresh(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(fresh.data()));
    const QString folder = QFileInfo(m_keyFile).absolutePath();
    QDir().mkpath(folder);
    // The folder is narrowed to owner-only access whether it was just created or already existed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // QSaveFile writes to a temporary file and replaces the key file only on commit(), so a
    // failure part way through leaves no truncated key. The 0600 permissions are set before any
    // key byte is written.
    QSaveFile out(m_keyFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        out.write(fresh) != fresh.size() || !out.commit())
        throw Core::Failure(QStringLiteral("Impossible de créer la clé de protection %1").arg(m_keyFile));
    m_key = fresh;
    return m_key;
}

QString SodiumDataProtection::protect(const QString &clearText)
{
    // Another instance of this user may have made the key since this one looked.
    if (m_key.isEmpty() && !m_keyUnusable)
        loadKey();
    // If reloading still finds no file, a key is made here. If the file is unusable, makeKey()
    // throws instead.
    const QByteArray secretKey = m_key.isEmpty() ? makeKey() : m_key;
    const QByteArray message = clearText.toUtf8();
    // The box holds the nonce, then the MAC, then the ciphertext. For example, "abc" gives 24 + 16
    // + 3 = 43 bytes, or 60 Base64 characters after the marker. A fresh random nonce per call
    // makes the same text protect differently each time.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(),
                   Qt::Uninitialized);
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
    if (m_key.isEmpty() && !m_keyUnusable)
        loadKey();
    // With no key, whether absent or unusable, nothing can be opened; this method never makes a
    // key.
    if (m_key.size() != int(crypto_secretbox_KEYBYTES))
        return std::nullopt;
    const QByteArray box = QByteArray::fromBase64(stored.mid(marker().size()).toLatin1());
    // Anything shorter than a nonce plus a MAC (40 bytes) cannot be a box. A box of exactly 40
    // bytes opens to an empty string.
    if (box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    const qsizetype cipherSize = box.size() - crypto_secretbox_NONCEBYTES;
    QByteArray message(cipherSize - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // Opening fails with a wrong key or any changed byte, because the MAC covers the ciphertext.
    // The caller then gets no value rather than garbage.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES, cipherSize, nonce,
                                   reinterpret_cast<const unsigned char *>(m_key.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(message);
}

} // namespace Platform
