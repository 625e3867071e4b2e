// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextFile.h"

#include <array>

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include "core/Failure.h"

namespace Core::TextFile {

namespace {

// They hold settings, addresses, backup lines and logs: private to the user.
constexpr QFileDevice::Permissions kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned
// bytes keep their Latin-1 control meaning, as Windows maps them.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeCp1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte < 0xA0 ? QChar(kCp1252High[byte - 0x80]) : QChar(byte));
    }
    return text;
}

QByteArray encodeLines(const QStringList &lines)
{
    QByteArray data;
    for (const QString &line : lines) {
        data += line.toUtf8();
        data += "\r\n";
    }
    return data;
}

} // namespace

QString decodeLine(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decodeCp1252(bytes);
    return text;
}

QStringList readLines(const QString &path, qsizetype maxLineBytes, QList<int> *tooLong)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Impossible de lire %1 : %2").arg(path, file.errorString()));
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Failure(QStringLiteral("Impossible de lire %1 : %2").arg(path, file.errorString()));
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);

    QStringList lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        const qsizetype next = end < 0 ? data.size() : end + 1;
        if (end < 0)
            end = data.size();
        qsizetype stop = end;
        if (stop > start && data.at(stop - 1) == '\r')
            --stop;
        if (maxLineBytes >= 0 && stop - start > maxLineBytes) {
            if (tooLong)
                tooLong->append(int(lines.size()));
            lines.append(QString());
        } else {
            lines.append(decodeLine(data.mid(start, stop - start)));
        }
        start = next;
    }
    return lines;
}

void writeLines(const QString &path, const QStringList &lines)
{
    // Unbuffered, so a short write (a full disk) shows here and the old file stays.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !file.setPermissions(kPrivate))
        throw Failure(QStringLiteral("Impossible d'écrire %1 : %2").arg(path, file.errorString()));
    const QByteArray data = encodeLines(lines);
    if (file.write(data) != data.size())
        file.cancelWriting();
    if (!file.commit())
        throw Failure(QStringLiteral("Impossible d'écrire %1 : %2").arg(path, file.errorString()));
}

void appendLine(const QString &path, const QString &line)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, kPrivate))
        throw Failure(QStringLiteral("Impossible d'écrire %1 : %2").arg(path, file.errorString()));
    const QByteArray data = encodeLines({line});
    const qint64 oldSize = file.size();
    if (file.write(data) != data.size()) {
        const QString reason = file.errorString();
        // A piece of a line would read as a line of its own: the file goes back to what it held.
        file.resize(oldSize);
        throw Failure(QStringLiteral("Impossible d'écrire %1 : %2").arg(path, reason));
    }
}

} // namespace Core::TextFile
