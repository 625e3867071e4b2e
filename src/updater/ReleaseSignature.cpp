// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "updater/ReleaseSignature.h"

#include <optional>
#include <sodium.h>

#include <QFile>
#include <QList>

#include "updater/UpdateError.h"

namespace Updater {

namespace {

// Decoded field sizes: a two-byte algorithm tag, an eight-byte key id, then a key or signature of
// libsodium's Ed25519 sizes.
constexpr qsizetype kAlgorithmSize = 2;
constexpr qsizetype kKeyIdSize = 8;
constexpr qsizetype kKeySize = crypto_sign_PUBLICKEYBYTES;
constexpr qsizetype kSignatureSize = crypto_sign_BYTES;
const QByteArray kTrustedPrefix = QByteArrayLiteral("trusted comment: ");
const QByteArray kUntrustedPrefix = QByteArrayLiteral("untrusted comment:");
const QByteArray kVersionField = QByteArrayLiteral("version:");

struct PublicKey
{
    QByteArray keyId;
    QByteArray key;
};

struct Signature
{
    QByteArray algorithm; // "Ed": the file itself is signed; "ED": its BLAKE2b-512 hash
    QByteArray keyId;
    QByteArray signature;
    QByteArray trustedComment;
    QByteArray globalSignature; // over signature + trusted comment
};

// A trailing '\r' is dropped so CRLF files read the same; blank lines are kept, so readSignature's
// positions count them.
QList<QByteArray> textLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(line);
    }
    return lines;
}

// Strict decoding after trimming; a wrong decoded length is refused as well as bad characters, so
// a short field never reaches libsodium.
std::optional<QByteArray> decode(const QByteArray &base64, qsizetype size)
{
    const auto result =
        QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.size() != size)
        return std::nullopt;
    return result.decoded;
}

PublicKey readPublicKey(const QByteArray &text)
{
    QByteArray line;
    // The last non-blank line that is not an untrusted comment is taken as the key; for a comment
    // line followed by the base64 key, that is the second line.
    for (const QByteArray &candidate : textLines(text.trimmed())) {
        if (!candidate.trimmed().isEmpty() && !candidate.startsWith(kUntrustedPrefix))
            line = candidate;
    }
    if (line.isEmpty())
        throw UpdateError(UpdateError::Kind::NoPublicKey);
    const auto decoded = decode(line, kAlgorithmSize + kKeyIdSize + kKeySize);
    // Only the "Ed" tag is accepted for a key, whichever tag the signature uses.
    if (!decoded || !decoded->startsWith("Ed"))
        throw UpdateError(UpdateError::Kind::NoPublicKey);
    return {decoded->mid(kAlgorithmSize, kKeyIdSize), decoded->mid(kAlgorithmSize + kKeyIdSize)};
}

Signature readSignature(const QByteArray &text)
{
    // Expects the first four lines to be untrusted comment, signature, trusted comment and global
    // signature; lines after them are ignored.
    const QList<QByteArray> lines = textLines(text);
    if (lines.size() < 4 || !lines.at(0).startsWith(kUntrustedPrefix) ||
        !lines.at(2).startsWith(kTrustedPrefix))
        throw UpdateError(UpdateError::Kind::SignatureMalformed);
    const auto signature = decode(lines.at(1), kAlgorithmSize + kKeyIdSize + kSignatureSize);
    const auto global = decode(lines.at(3), kSignatureSize);
    if (!signature || !global)
        throw UpdateError(UpdateError::Kind::SignatureMalformed);
    Signature result;
    result.algorithm = signature->left(kAlgorithmSize);
    if (result.algorithm != "Ed" && result.algorithm != "ED")
        throw UpdateError(UpdateError::Kind::SignatureMalformed);
    result.keyId = signature->mid(kAlgorithmSize, kKeyIdSize);
    result.signature = signature->mid(kAlgorithmSize + kKeyIdSize);
    // The text after the prefix, used byte for byte in the global signature check.
    result.trustedComment = lines.at(2).mid(kTrustedPrefix.size());
    result.globalSignature = *global;
    return result;
}

// What the signature covers: the whole file, or its BLAKE2b-512 hash read in slices.
QByteArray signedMessage(const QString &path, bool prehashed)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UpdateError(UpdateError::Kind::File, file.errorString());
    // Without prehashing the whole file is read into memory.
    if (!prehashed)
        return file.readAll();
    crypto_generichash_state state;
    // No key, and crypto_generichash_BYTES_MAX gives the 64-byte BLAKE2b-512 digest.
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    QByteArray slice(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(slice.data(), slice.size());
        if (read < 0)
            throw UpdateError(UpdateError::Kind::File, file.errorString());
        if (read == 0)
            break;
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(slice.constData()),
                                  quint64(read));
    }
    QByteArray hash(crypto_generichash_BYTES_MAX, Qt::Uninitialized);
    crypto_generichash_final(&state, reinterpret_cast<unsigned char *>(hash.data()), size_t(hash.size()));
    return hash;
}

// True only when libsodium returns 0 for the detached signature.
bool signatureHolds(const QByteArray &signature, const QByteArray &message, const QByteArray &key)
{
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                       reinterpret_cast<const unsigned char *>(message.constData()),
                                       quint64(message.size()),
                                       reinterpret_cast<const unsigned char *>(key.constData())) == 0;
}

// The signature, once its key and its trusted comment are known to be the publisher's.
Signature vouchedSignature(const QByteArray &signatureText, const PublicKey &key)
{
    const Signature signature = readSignature(signatureText);
    // A signature made with another key fails here, before any cryptography.
    if (signature.keyId != key.keyId)
        throw UpdateError(UpdateError::Kind::SignatureWrong);
    // The global signature covers the signature bytes followed by the trusted comment, so neither
    // can be swapped without the key.
    if (!signatureHolds(signature.globalSignature, signature.signature + signature.trustedComment, key.key))
        throw UpdateError(UpdateError::Kind::SignatureWrong);
    return signature;
}

PublicKey usableKey(const QByteArray &publicKeyText)
{
    // sodium_init returns 1 when already initialised, which is accepted; only a negative value is
    // a failure.
    if (sodium_init() < 0)
        throw UpdateError(UpdateError::Kind::SignatureWrong, QStringLiteral("libsodium"));
    return readPublicKey(publicKeyText);
}

} // namespace

void verifyReleaseSignature(const QString &path, const QByteArray &signatureText,
                            const QByteArray &publicKeyText)
{
    const PublicKey key = usableKey(publicKeyText);
    const Signature signature = vouchedSignature(signatureText, key);
    // The tag picks the message: "ED" checks the file's hash, "Ed" its raw bytes.
    if (!signatureHolds(signature.signature, signedMessage(path, signature.algorithm == "ED"), key.key))
        throw UpdateError(UpdateError::Kind::SignatureWrong);
}

QVersionNumber signedReleaseVersion(const QByteArray &signatureText, const QByteArray &publicKeyText)
{
    const Signature signature = vouchedSignature(signatureText, usableKey(publicKeyText));
    // minisign's own comment is tab-separated fields ("timestamp:…\tfile:…"); ours adds "version:x.y.z".
    for (const QByteArray &field : signature.trustedComment.simplified().split(' ')) {
        if (!field.startsWith(kVersionField))
            continue;
        const QString text = QString::fromUtf8(field.mid(kVersionField.size()));
        qsizetype end = 0;
        const QVersionNumber version = QVersionNumber::fromString(text, &end);
        // The first version field decides: "2.4.1beta" parses up to 5 of its 9 characters, so it
        // ends in NoVersion rather than trying a later field.
        if (version.isNull() || end != text.size())
            break;
        return version;
    }
    throw UpdateError(UpdateError::Kind::NoVersion);
}

} // namespace Updater
