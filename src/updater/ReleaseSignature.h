// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QVersionNumber>

namespace Updater {

// Checks that the file at path is what the holder of the secret key signed:
// signatureText is the file's minisign signature (the .minisig text, legacy
// or prehashed), publicKeyText the public key in minisign's form (its base64
// line, with or without the comment line). Raises UpdateError: NoPublicKey,
// SignatureMalformed, SignatureWrong, or File when the file cannot be read.
void verifyReleaseSignature(const QString &path, const QByteArray &signatureText,
                            const QByteArray &publicKeyText);

// The version the publisher vouches for: the "version:" field of the signature's trusted comment
// (minisign -t "version:1.2.0"), whose own signature by the key is checked first. Needs no archive,
// so a release that is not newer is never downloaded. Raises UpdateError: NoPublicKey,
// SignatureMalformed, SignatureWrong, or NoVersion when the signed comment names no version.
QVersionNumber signedReleaseVersion(const QByteArray &signatureText, const QByteArray &publicKeyText);

} // namespace Updater
