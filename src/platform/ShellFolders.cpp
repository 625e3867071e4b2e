// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShellFolders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace Platform {

namespace {

QString home()
{
    return QDir::homePath();
}

// An XDG base folder: the variable when it holds an absolute path, else the default under HOME.
QString baseFolder(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : home() + fallback;
}

// A user folder from user-dirs.dirs (XDG_DOCUMENTS_DIR and the like), else its usual name.
QString userFolder(const QString &key, const QString &fallback)
{
    const QString file =
        baseFolder("XDG_CONFIG_HOME", QStringLiteral("/.config")) + QStringLiteral("/user-dirs.dirs");
    QFile settings(file);
    if (settings.open(QIODevice::ReadOnly)) {
        static const QRegularExpression line(QStringLiteral("^\\s*XDG_(\\w+)_DIR\\s*=\\s*\"(.*)\"\\s*$"));
        for (const QString &text : QString::fromUtf8(settings.readAll()).split(QLatin1Char('\n'))) {
            const auto match = line.match(text);
            if (match.hasMatch() && match.captured(1) == key) {
                QString path = match.captured(2);
                path.replace(QStringLiteral("$HOME"), home());
                return QDir::cleanPath(path);
            }
        }
    }
    return home() + QLatin1Char('/') + fallback;
}

} // namespace

QString SpecialFolderPath(int csidl)
{
    const QString dataHome = baseFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    switch (csidl) {
    case Csidl::Desktop:
        return userFolder(QStringLiteral("DESKTOP"), QStringLiteral("Desktop"));
    case Csidl::Personal:
        return userFolder(QStringLiteral("DOCUMENTS"), QStringLiteral("Documents"));
    case Csidl::MyMusic:
        return userFolder(QStringLiteral("MUSIC"), QStringLiteral("Music"));
    case Csidl::MyVideo:
        return userFolder(QStringLiteral("VIDEOS"), QStringLiteral("Videos"));
    case Csidl::MyPictures:
        return userFolder(QStringLiteral("PICTURES"), QStringLiteral("Pictures"));
    case Csidl::Templates:
        return userFolder(QStringLiteral("TEMPLATES"), QStringLiteral("Templates"));
    case Csidl::AppData:
        return dataHome;
    case Csidl::Fonts:
        return dataHome + QStringLiteral("/fonts");
    case Csidl::Favorites:
        // The file manager's bookmarks live with the desktop's settings.
        return baseFolder("XDG_CONFIG_HOME", QStringLiteral("/.config")) + QStringLiteral("/gtk-3.0");
    case Csidl::InternetCache:
        return baseFolder("XDG_CACHE_HOME", QStringLiteral("/.cache"));
    case Csidl::Cookies:
        return baseFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
    case Csidl::History:
        return baseFolder("XDG_STATE_HOME", QStringLiteral("/.local/state"));
    default:
        return {};
    }
}

} // namespace Platform
