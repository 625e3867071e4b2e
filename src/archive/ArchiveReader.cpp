// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ArchiveReader.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <vector>
#include <zip.h>
#include <zlib.h>

#include <QFile>
#include <QHashFunctions>
#include <QScopeGuard>
#include <QtEndian>

#include "archive/ZipSignatures.h"
#include "platform/Descriptor.h"

namespace Archive {

namespace {

// The fixed part of a local header; its name length is at byte 26 and its extra field's length at
// byte 28.
constexpr qint64 kLocalHeaderSize = 30;
constexpr qint64 kChunk = 256 * 1024;
// A flag bit of the local header: when set, the sizes follow the data instead, so
// describeTruncation stops at such an entry.
constexpr quint16 kDescriptorBit = 0x0008;
// A 32-bit size of all ones means the real size is in the ZIP64 extra field.
constexpr quint32 kMax32 = 0xFFFFFFFF;

template <typename T> T le(const char *at)
{
    return qFromLittleEndian<T>(at);
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(::strerror(code));
}

} // namespace

QString entryMessage(const ArchiveEntry &entry, const QString &reason)
{
    return QStringLiteral("%1 : %2").arg(entry.displayName(), reason);
}

ArchiveReader::ArchiveReader(const QString &path)
    : m_path(path)
{
}

// The libzip handle exists only once an encrypted entry was read; zip_discard closes it without
// writing anything back.
ArchiveReader::~ArchiveReader()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool ArchiveReader::open()
{
    m_file = Platform::Descriptor::open(m_path, O_RDONLY);
    if (!m_file.isOpen()) {
        m_error = QStringLiteral("Impossible d'ouvrir %1 : %2").arg(m_path, systemError(errno));
        return false;
    }
    const std::optional<DirectoryLocation> location = locateCentralDirectory(m_file.get());
    if (!location) {
        // locateCentralDirectory sets errno to zero once it has the file's status, so a failure
        // that leaves it at zero lies in the archive's bytes, and any other in reading them.
        m_damaged = errno == 0;
        m_error = m_damaged ? describeTruncation()
                            : QStringLiteral("Impossible de lire %1 : %2").arg(m_path, systemError(errno));
        return false;
    }
    m_location = *location;
    // Entries that fail the checks do not make open() fail; checkDirectory returns false only when
    // the records cannot be walked.
    return checkDirectory();
}

bool ArchiveReader::checkDirectory()
{
    // Where each entry's local header and data lie, at the least, and its name's hash.
    struct Span
    {
        quint64 start;
        quint64 end;
        quint64 index;
    };
    std::vector<Span> spans;
    std::vector<std::pair<quint64, quint64>> names;
    std::map<quint64, QString> reasons;
    quint64 index = 0;
    // Each entry's data must end before the directory begins.
    const quint64 dataEnd = m_location.offset;
    const bool read = forEachCentralRecord(m_file.get(), m_location, [&](const CentralRecord &record) {
        if (m_whileReading)
            m_whileReading();
        const ArchiveEntry entry = entryOf(record, index);
        m_encrypted = m_encrypted || entry.encrypted;
        // The least room an entry takes from its local header on, counting no local extra field:
        // an 8-byte name and 100 compressed bytes at offset 1000 give 138, the span [1000, 1138).
        const quint64 least = quint64(kLocalHeaderSize) + quint64(record.name.size()) + entry.compressedSize;
        // The first reason given to an index stays, since the later checks use try_emplace.
        if (const std::optional<QString> refusal = nameRefusal(entry.name))
            reasons[index] = *refusal;
        else if (entry.kind == ArchiveEntry::Kind::Other)
            reasons[index] = QStringLiteral("ni fichier ni dossier");
        // Checked in this order so that dataEnd - localHeaderOffset cannot wrap and the sum in
        // least stays small; an entry outside gets no span and so takes no part in the overlap
        // check.
        if (entry.localHeaderOffset >= dataEnd || entry.compressedSize > dataEnd ||
            least > dataEnd - entry.localHeaderOffset)
            reasons.try_emplace(index, QStringLiteral("ses données sont hors de l'archive"));
        else
            spans.push_back({entry.localHeaderOffset, entry.localHeaderOffset + least, index});
        // Only the hash of the stored bytes is kept, with a fixed seed; equal hashes are taken as
        // the same name.
        names.emplace_back(qHash(record.name, size_t(0)), index);
        ++index;
    });
    if (!read) {
        m_damaged = true;
        m_error = QStringLiteral("%1 : la table des entrées de l'archive est endommagée").arg(m_path);
        return false;
    }
    // Once sorted by start, overlaps are found between neighbours.
    std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.start < b.start; });
    for (std::size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].start < spans[i - 1].end) {
            reasons.try_emplace(spans[i - 1].index,
                                QStringLiteral("ses données chevauchent une autre entrée"));
            reasons.try_emplace(spans[i].index, QStringLiteral("ses données chevauchent une autre entrée"));
            // The end carries the farthest end seen so far: with A [0, 1000), B [10, 20), C [500,
            // 600), B overlaps A and takes end 1000, so C is caught against B though it overlaps
            // only A.
            spans[i].end = qMax(spans[i].end, spans[i - 1].end);
        }
    }
    // Pairs sort by hash, then index, so for a repeated name the earliest record stays readable
    // and each later one is refused.
    std::sort(names.begin(), names.end());
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (names[i].first == names[i - 1].first)
            reasons.try_emplace(names[i].second, QStringLiteral("figure plusieurs fois dans l'archive"));
    }
    if (reasons.empty())
        return true;
    // The messages name the entries: read again only for those refused.
    forEachEntry([&](const ArchiveEntry &entry) {
        if (const auto found = reasons.find(entry.index); found != reasons.end())
            m_refusals[entry.index] = entryMessage(entry, found->second);
        return true;
    });
    return true;
}

bool ArchiveReader::forEachEntry(const std::function<bool(const ArchiveEntry &)> &visit) const
{
    quint64 index = 0;
    bool stopped = false;
    // The directory is walked to its end even after visit asked to stop; visit is just not called
    // again.
    const bool read = forEachCentralRecord(m_file.get(), m_location, [&](const CentralRecord &record) {
        if (!stopped)
            stopped = !visit(entryOf(record, index));
        ++index;
    });
    // A stop asked by visit counts as success even if the directory fails to read afterwards.
    return read || stopped;
}

std::optional<QString> ArchiveReader::readData(const ArchiveEntry &entry, const Write &write) const
{
    // Reset at every call so that passwordRefused() speaks of this entry only.
    m_passwordRefused = false;
    if (const auto refused = m_refusals.find(entry.index); refused != m_refusals.end())
        return refused->second;
    return entry.encrypted ? readEncrypted(entry, write) : readStored(entry, write);
}

std::optional<QString> ArchiveReader::readStored(const ArchiveEntry &entry, const Write &write) const
{
    const auto fail = [&](const QString &reason) {
        return std::optional<QString>(entryMessage(entry, reason));
    };
    char header[kLocalHeaderSize];
    qint64 count = 0;
    if (!Platform::readAt(m_file.get(), entry.localHeaderOffset, header, kLocalHeaderSize, count))
        return fail(systemError(errno));
    if (count != kLocalHeaderSize || le<quint32>(header) != kLocalSignature)
        return fail(QStringLiteral("en-tête local endommagé"));
    // The data begins after the local header's own name and extra field, whose lengths may differ
    // from the directory record's.
    const quint64 dataStart = entry.localHeaderOffset + quint64(kLocalHeaderSize) + le<quint16>(header + 26) +
                              le<quint16>(header + 28);
    // The same bound as in checkDirectory, now with the true start; the subtraction comes after
    // the check so it cannot wrap.
    if (dataStart > m_location.offset || entry.compressedSize > m_location.offset - dataStart)
        return fail(QStringLiteral("ses données sont hors de l'archive"));
    if (entry.method != 0 && entry.method != 8)
        return fail(QStringLiteral("méthode de compression %1 non prise en charge").arg(entry.method));
    // An empty entry has no data to read; the CRC of no bytes is 0.
    if (entry.size == 0 && entry.compressedSize == 0)
        return entry.crc == 0 ? std::nullopt : fail(QStringLiteral("CRC incorrect : données endommagées"));
    if (entry.method == 0 && entry.size != entry.compressedSize)
        return fail(QStringLiteral("taille différente de celle annoncée"));

    z_stream stream = {};
    // Negative window bits make zlib inflate raw deflate data, with no zlib header, as ZIP stores
    // it.
    if (entry.method == 8 && inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return fail(QStringLiteral("mémoire insuffisante"));
    // Ends the inflate stream on every return.
    const auto end = qScopeGuard([&] {
        if (entry.method == 8)
            inflateEnd(&stream);
    });
    QByteArray in(kChunk, Qt::Uninitialized);
    QByteArray out(entry.method == 8 ? kChunk : 0, Qt::Uninitialized);
    uLong crc = crc32(0, nullptr, 0);
    quint64 produced = 0;
    // Stored data needs no draining, so the loop after the reading is skipped.
    bool streamEnded = entry.method == 0;
    // Each piece of output is counted against the announced size before it is handed to write, so
    // write is never given more than entry.size bytes.
    const auto hand = [&](const char *data, qint64 size) -> std::optional<QString> {
        produced += quint64(size);
        if (produced > entry.size)
            return fail(QStringLiteral("plus de données qu'annoncé"));
        crc = crc32_z(crc, reinterpret_cast<const Bytef *>(data), size_t(size));
        if (!write(data, size))
            return fail(QStringLiteral("interrompu"));
        return std::nullopt;
    };
    for (quint64 at = 0; at < entry.compressedSize;) {
        // At most kChunk at a time: 600 KiB of compressed data are read as 256, 256 and 88 KiB.
        const qint64 wanted = qint64(qMin<quint64>(quint64(kChunk), entry.compressedSize - at));
        if (!Platform::readAt(m_file.get(), dataStart + at, in.data(), wanted, count))
            return fail(systemError(errno));
        // A short read means the file ends before the entry's data does.
        if (count != wanted)
            return fail(QStringLiteral("archive tronquée"));
        at += quint64(count);
        if (entry.method == 0) {
            if (auto problem = hand(in.constData(), count))
                return problem;
            continue;
        }
        stream.next_in = reinterpret_cast<Bytef *>(in.data());
        stream.avail_in = uInt(count);
        // Inflates the chunk into out until its input is used up; bytes after the end of the
        // deflate stream are read but not inflated.
        while (stream.avail_in > 0 && !streamEnded) {
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            const int status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return fail(QStringLiteral("données compressées endommagées"));
            if (auto problem = hand(out.constData(), out.size() - qint64(stream.avail_out)))
                return problem;
            streamEnded = status == Z_STREAM_END;
            // No progress is possible with this input, so the next chunk is needed.
            if (status == Z_BUF_ERROR)
                break;
        }
    }
    // What inflate still holds once all input is in.
    while (!streamEnded) {
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = uInt(out.size());
        const int status = inflate(&stream, Z_FINISH);
        // Z_BUF_ERROR with a full output buffer only means more output is pending; with room left,
        // the input ended before the stream did.
        if (status != Z_STREAM_END && (status != Z_BUF_ERROR || stream.avail_out != 0))
            return fail(QStringLiteral("données compressées endommagées"));
        if (auto problem = hand(out.constData(), out.size() - qint64(stream.avail_out)))
            return problem;
        streamEnded = status == Z_STREAM_END;
    }
    // Too much output was caught by hand; too little shows here.
    if (produced != entry.size)
        return fail(QStringLiteral("taille différente de celle annoncée"));
    if (quint32(crc) != entry.crc)
        return fail(QStringLiteral("CRC incorrect : données endommagées"));
    return std::nullopt;
}

std::optional<QString> ArchiveReader::readEncrypted(const ArchiveEntry &entry, const Write &write) const
{
    const auto fail = [&](const QString &reason) {
        return std::optional<QString>(entryMessage(entry, reason));
    };
    // Opened once, at the first encrypted entry, and kept until the reader is destroyed.
    if (!m_zip) {
        int code = 0;
        m_zip = zip_open(QFile::encodeName(m_path).constData(), ZIP_RDONLY, &code);
        if (!m_zip) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
            zip_error_fini(&error);
            return fail(text);
        }
    }
    // The entry's place in the directory serves as libzip's index.
    zip_file_t *file = zip_fopen_index_encrypted(m_zip, entry.index, 0, m_password.toUtf8().constData());
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(m_zip));
        // Cleared so that a later failure reports its own code.
        zip_error_clear(m_zip);
        // Both codes mean the password does not open the entry; the message tells them apart by
        // whether a password was set.
        m_passwordRefused = code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD;
        if (m_passwordRefused)
            return fail(m_password.isEmpty() ? QStringLiteral("mot de passe nécessaire")
                                             : QStringLiteral("mot de passe incorrect"));
        return fail(QStringLiteral("erreur de l'archive n° %1").arg(code));
    }
    const auto closed = qScopeGuard([file] { zip_fclose(file); });
    QByteArray out(kChunk, Qt::Uninitialized);
    quint64 produced = 0;
    for (;;) {
        const zip_int64_t count = zip_fread(file, out.data(), zip_uint64_t(out.size()));
        if (count < 0) {
            // libzip checks the CRC, or the AES authentication code, as the data ends.
            const int code = zip_error_code_zip(zip_file_get_error(file));
            return fail(code == ZIP_ER_CRC ? QStringLiteral("CRC incorrect : données endommagées")
                                           : QStringLiteral("données endommagées (erreur n° %1)").arg(code));
        }
        if (count == 0)
            break;
        produced += quint64(count);
        // Sizes are checked as in readStored; the CRC is left to libzip.
        if (produced > entry.size)
            return fail(QStringLiteral("plus de données qu'annoncé"));
        if (!write(out.constData(), count))
            return fail(QStringLiteral("interrompu"));
    }
    if (produced != entry.size)
        return fail(QStringLiteral("taille différente de celle annoncée"));
    return std::nullopt;
}

QString ArchiveReader::describeTruncation() const
{
    // Entries from the start of the file, as long as their sizes say where the next begins.
    const qint64 length = Platform::sizeOf(m_file.get()).value_or(-1);
    quint64 at = 0;
    // Walks local headers from offset 0, stepping over each entry's data, until a header cannot be
    // read or an entry runs past the end.
    for (;;) {
        char header[kLocalHeaderSize];
        qint64 count = 0;
        if (!Platform::readAt(m_file.get(), at, header, kLocalHeaderSize, count) ||
            count != kLocalHeaderSize || le<quint32>(header) != kLocalSignature)
            break;
        const qint64 nameLength = le<quint16>(header + 26);
        const qint64 extraLength = le<quint16>(header + 28);
        QByteArray nameAndExtra(nameLength + extraLength, Qt::Uninitialized);
        if (!Platform::readAt(m_file.get(), at + kLocalHeaderSize, nameAndExtra.data(), nameAndExtra.size(),
                              count))
            break;
        ArchiveEntry entry;
        entry.name = nameAndExtra.left(nameLength);
        // Fewer bytes than the name and extra field need: the entry is cut within its header.
        if (count != nameAndExtra.size())
            return QStringLiteral("%1 : archive tronquée, %2")
                .arg(m_path, entryMessage(entry, QStringLiteral("coupée")));
        quint64 compressedSize = le<quint32>(header + 18);
        // The local ZIP64 field holds the size, then the compressed size, so the compressed one is
        // at byte 8.
        if (compressedSize == kMax32) {
            const std::optional<QByteArrayView> zip64 =
                extraField(QByteArrayView(nameAndExtra).sliced(nameLength), 0x0001);
            if (!zip64 || zip64->size() < 16)
                break;
            compressedSize = le<quint64>(zip64->data() + 8);
        }
        // With the sizes after the data, the header's cannot say where the next entry begins.
        if (le<quint16>(header + 6) & kDescriptorBit)
            break;
        const quint64 next = at + quint64(kLocalHeaderSize + nameAndExtra.size());
        // Compared alone first so the sum cannot wrap. In a 5000-byte file, a header at 0 with a
        // 10-byte name puts the data at 40; 6000 compressed bytes exceed the file, so that entry
        // is named as cut.
        if (compressedSize > quint64(length) || next + compressedSize > quint64(length))
            return QStringLiteral("%1 : archive tronquée, %2")
                .arg(m_path, entryMessage(entry, QStringLiteral("coupée")));
        at = next + compressedSize;
    }
    // Not even one local header at the start of the file.
    if (at == 0)
        return QStringLiteral("%1 n'est pas une archive ZIP").arg(m_path);
    return QStringLiteral("%1 : archive tronquée ou endommagée, sa table des entrées est introuvable")
        .arg(m_path);
}

} // namespace Archive
