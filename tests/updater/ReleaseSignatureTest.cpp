// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "updater/ReleaseSignature.h"

#include <gtest/gtest.h>
#include <variant>

#include <QFile>
#include <QTemporaryDir>

#include "UpdatePeers.h"
#include "updater/UpdateError.h"

namespace {

using Kind = Updater::UpdateError::Kind;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file closes when it leaves scope, so the bytes are on disk when the function returns.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The kind of failure of a verification, or nothing when it holds.
std::optional<Kind> verify(const QString &path, const QByteArray &signature, const QByteArray &key)
{
    // Nothing when the verification holds; any UpdateError gives its kind.
    try {
        Updater::verifyReleaseSignature(path, signature, key);
        return std::nullopt;
    } catch (const Updater::UpdateError &error) {
        return error.kind();
    }
}

class ReleaseSignatureTest : public ::testing::Test
{
protected:
    // Every test needs a key made by minisign, and an archive of 300,007 bytes: 300,000 'k' then
    // "release".
    void SetUp() override
    {
        ASSERT_TRUE(key.problem().isEmpty()) << key.problem().toStdString();
        write(archive, QByteArray(300000, 'k') + "release");
    }

    SigningKey key;
    QTemporaryDir dir;
    // Declared after dir, so that dir is made before its path is taken.
    QString archive = dir.filePath(QStringLiteral("Kestrivane.zip"));
    // minisign writes the signature beside the file with .minisig appended, the name sign() relies
    // on.
    QString signaturePath = archive + QStringLiteral(".minisig");
};

TEST_F(ReleaseSignatureTest, HoldsForTheSignedFileInBothForms)
{
    for (const bool legacy : {false, true}) {
        // legacy false signs a hash of the file and true the file itself; both must verify.
        ASSERT_TRUE(key.sign(archive, legacy));
        EXPECT_EQ(verify(archive, readAll(signaturePath), key.publicKey()), std::nullopt) << legacy;
        // The key alone, as it is set when the program is built.
        const QByteArray keyLine = key.publicKey().trimmed().split('\n').last();
        EXPECT_EQ(verify(archive, readAll(signaturePath), keyLine), std::nullopt) << legacy;
    }
}

TEST_F(ReleaseSignatureTest, RefusesATamperedFileAnotherKeyOrAnAlteredComment)
{
    ASSERT_TRUE(key.sign(archive));
    const QByteArray signature = readAll(signaturePath);

    // One letter changed at the end of the 300,007 bytes; the next write restores the file, so the
    // later checks differ only in key or signature.
    write(archive, QByteArray(300000, 'k') + "releasE");
    EXPECT_EQ(verify(archive, signature, key.publicKey()), Kind::SignatureWrong);
    write(archive, QByteArray(300000, 'k') + "release");

    const SigningKey other;
    EXPECT_EQ(verify(archive, signature, other.publicKey()), Kind::SignatureWrong);

    QByteArray altered = signature;
    // The trusted comment is covered by the signature, so changing it fails even though the file
    // is intact.
    altered.replace("trusted comment: ", "trusted comment: x");
    EXPECT_EQ(verify(archive, altered, key.publicKey()), Kind::SignatureWrong);

    // The same key id over another key's signature.
    ASSERT_TRUE(other.sign(archive));
    QList<QByteArray> foreign = readAll(signaturePath).split('\n');
    QByteArray forged = QByteArray::fromBase64(foreign[1]);
    // Bytes 2 to 9 of the decoded signature line are where the key id sits; they are overwritten
    // with this key's id, so the id matches while the signature stays the other key's.
    forged.replace(2, 8, QByteArray::fromBase64(signature.split('\n')[1]).mid(2, 8));
    foreign[1] = forged.toBase64();
    EXPECT_EQ(verify(archive, foreign.join('\n'), key.publicKey()), Kind::SignatureWrong);
}

TEST_F(ReleaseSignatureTest, RefusesMalformedSignaturesAndKeys)
{
    ASSERT_TRUE(key.sign(archive));
    const QByteArray signature = readAll(signaturePath);
    const QList<QByteArray> lines = signature.split('\n');
    // Malformed in turn: empty, an HTML page, only the first two lines, the signature line cut to
    // 40 characters, and the fourth line replaced by text that is no base64.
    for (const QByteArray &bad : {QByteArray(), QByteArray("<html>404</html>"), lines.mid(0, 2).join('\n'),
                                  QByteArray(signature).replace(lines[1], lines[1].left(40)),
                                  QByteArray(signature).replace(lines[3], "!!!!")})
        EXPECT_EQ(verify(archive, bad, key.publicKey()), Kind::SignatureMalformed) << bad.toStdString();

    // An empty key, a comment line with no key after it, and base64 far too short to hold a key.
    for (const QByteArray &badKey :
         {QByteArray(), QByteArray("untrusted comment: none\n"), QByteArray("RWQ=")})
        EXPECT_EQ(verify(archive, signature, badKey), Kind::NoPublicKey) << badKey.toStdString();
}

TEST_F(ReleaseSignatureTest, ReadsTheVersionTheSignatureVouchesFor)
{
    // Signs the archive with the comment given and reads the version back; Kind::File marks a
    // signing that failed.
    const auto versionOf = [this](const QString &comment) -> std::variant<QVersionNumber, Kind> {
        if (!key.sign(archive, false, comment))
            return Kind::File;
        try {
            return Updater::signedReleaseVersion(readAll(signaturePath), key.publicKey());
        } catch (const Updater::UpdateError &error) {
            return error.kind();
        }
    };
    using Result = std::variant<QVersionNumber, Kind>;
    EXPECT_EQ(versionOf(QStringLiteral("version:1.2.0")), Result(QVersionNumber(1, 2, 0)));
    // The version may follow other tab-separated fields of the comment; 0.10 reads as major 0,
    // minor 10.
    EXPECT_EQ(versionOf(QStringLiteral("timestamp:1800000000\tfile:Kestrivane.zip\tversion:0.10")),
              Result(QVersionNumber(0, 10)));
    // Without a comment minisign writes its own, which holds no version; an empty version, letters
    // after the numbers and a number without the "version:" prefix are all refused as NoVersion.
    for (const QString &comment : {QString(), QStringLiteral("version:"), QStringLiteral("version:1.2beta"),
                                   QStringLiteral("release 1.2.0")})
        EXPECT_EQ(versionOf(comment), Result(Kind::NoVersion)) << comment.toStdString();

    // A comment changed after signing, or signed by another key, vouches for nothing.
    ASSERT_TRUE(key.sign(archive, false, QStringLiteral("version:0.1.0")));
    QByteArray raised = readAll(signaturePath);
    raised.replace("version:0.1.0", "version:9.1.0");
    // The raised comment no longer matches the signature over it.
    EXPECT_THROW(Updater::signedReleaseVersion(raised, key.publicKey()), Updater::UpdateError);
    const SigningKey other;
    ASSERT_TRUE(other.sign(archive, false, QStringLiteral("version:9.0")));
    try {
        Updater::signedReleaseVersion(readAll(signaturePath), key.publicKey());
        ADD_FAILURE() << "another key's signature was read";
    } catch (const Updater::UpdateError &error) {
        // Another key's signature fails as wrong rather than being read for its version.
        EXPECT_EQ(error.kind(), Kind::SignatureWrong);
    }
}

} // namespace
