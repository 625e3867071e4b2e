#pragma once

#include <QByteArray>
#include <QString>

namespace Updater {

// Checks that the file at path is what the holder of the secret key signed:
// signatureText is the file's minisign signature (the .minisig text, legacy
// or prehashed), publicKeyText the public key in minisign's form (its base64
// line, with or without the comment line). Raises UpdateError: NoPublicKey,
// SignatureMalformed, SignatureWrong, or File when the file cannot be read.
void verifyReleaseSignature(const QString &path, const QByteArray &signatureText,
                            const QByteArray &publicKeyText);

} // namespace Updater
