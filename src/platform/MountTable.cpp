// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MountTable.h"

#include <cstring>

#include <QFile>

namespace Platform {

namespace {

const char kEscaped[] = " \t\n\\";

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

} // namespace

QList<MountEntry> ParseMountTable(const QByteArray &content)
{
    QList<MountEntry> entries;
    for (const QByteArray &line : content.split('\n')) {
        // id parent major:minor root mount-point options [optional fields...] - type source super-options
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-", 6);
        if (fields.size() < 7 || dash < 0 || dash + 2 >= fields.size())
            continue;
        const QList<QByteArray> device = fields.at(2).split(':');
        if (device.size() != 2)
            continue;
        MountEntry entry;
        entry.id = fields.at(0).toInt();
        entry.major = device.at(0).toUInt();
        entry.minor = device.at(1).toUInt();
        entry.mountPoint = QString::fromUtf8(fields.at(4));
        entry.fileSystem = QString::fromUtf8(fields.at(dash + 1));
        entry.source = QString::fromUtf8(fields.at(dash + 2));
        entries.append(entry);
    }
    return entries;
}

QList<MountEntry> ReadMountTable()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseMountTable(file.readAll());
}

QString EscapeMountPath(const QString &folder)
{
    const QByteArray bytes = folder.toUtf8();
    QByteArray escaped;
    for (const char c : bytes) {
        if (c != '\0' && std::strchr(kEscaped, c))
            escaped += '\\' + QByteArray::number(static_cast<unsigned char>(c), 8).rightJustified(3, '0');
        else
            escaped += c;
    }
    return QString::fromUtf8(escaped);
}

QString UnescapeMountPath(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray folder;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\\' && i + 3 < bytes.size() && isOctalDigit(bytes.at(i + 1)) &&
            isOctalDigit(bytes.at(i + 2)) && isOctalDigit(bytes.at(i + 3))) {
            folder += static_cast<char>(bytes.mid(i + 1, 3).toInt(nullptr, 8));
            i += 3;
        } else {
            folder += bytes.at(i);
        }
    }
    return QString::fromUtf8(folder);
}

} // namespace Platform
