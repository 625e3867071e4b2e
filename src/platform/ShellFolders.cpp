// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShellFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace Platform {

namespace {

QString home()
{
    return QDir::homePath();
}

// An XDG base folder: the variable when it holds an absolute path, else the default under HOME
// (QStandardPaths would take a relative one too, which XDG says to ignore).
QString baseFolder(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : home() + fallback;
}

// A user folder as the desktop names it (user-dirs.dirs), else its usual name under HOME.
QString userFolder(QStandardPaths::StandardLocation location)
{
    return QDir::cleanPath(QStandardPaths::writableLocation(location));
}

} // namespace

QString SpecialFolderPath(int csidl)
{
    const QString dataHome = baseFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
    switch (csidl) {
    case Csidl::Desktop:
        return userFolder(QStandardPaths::DesktopLocation);
    case Csidl::Personal:
        return userFolder(QStandardPaths::DocumentsLocation);
    case Csidl::MyMusic:
        return userFolder(QStandardPaths::MusicLocation);
    case Csidl::MyVideo:
        return userFolder(QStandardPaths::MoviesLocation);
    case Csidl::MyPictures:
        return userFolder(QStandardPaths::PicturesLocation);
    case Csidl::Templates:
        return userFolder(QStandardPaths::TemplatesLocation);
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
