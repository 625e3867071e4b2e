// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ArchiveName.h"

#include <QDir>
#include <QStringList>

namespace Core {

QString withoutDotComponents(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (!parts.contains(QStringLiteral(".")) && !parts.contains(QStringLiteral("..")))
        return path;
    // cleanPath would also drop a final "/", which names a different
    // archive, and the first "/" of a network path.
    QString clean = QDir::cleanPath(path);
    if (path.startsWith(QStringLiteral("//")) && !clean.startsWith(QStringLiteral("//")))
        clean.prepend(QLatin1Char('/'));
    if (path.endsWith(QLatin1Char('/')) && !clean.endsWith(QLatin1Char('/')))
        clean += QLatin1Char('/');
    return clean;
}

QString ZipArchiveName(const QString &source)
{
    QString name = withoutDotComponents(source);
    name.remove(QLatin1Char(':'));
    for (QChar &c : name) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\\') || c == QLatin1Char('/'))
            c = QLatin1Char('_');
    }
    return name + QStringLiteral(".zip");
}

QString archivePathIn(const QString &folder, const QString &source)
{
    return folder + QLatin1Char('/') + ZipArchiveName(source);
}

} // namespace Core
