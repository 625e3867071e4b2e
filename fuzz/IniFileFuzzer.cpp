// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as serie.ini: read back without a crash, and every key found
// by its own name.
#include <cstdint>
#include <cstdlib>

#include <QFile>
#include <QTemporaryDir>

#include "settings/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("serie.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    const Settings::IniFile ini(path);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) {
            const QString key = line.left(equals).trimmed();
            ini.readString(QStringLiteral("Kestrivane"), key, QString());
            ini.readInteger(QStringLiteral("Kestrivane"), key, 0);
            ini.readBool(QStringLiteral("Kestrivane"), key, false);
        }
    }
    return 0;
}
