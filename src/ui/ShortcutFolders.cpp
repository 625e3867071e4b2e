// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ShortcutFolders.h"

#include <QDir>
#include <QFileInfo>

#include "platform/DataFolder.h"

namespace Ui {

const QList<ShortcutFolder> &ShortcutFolderTable()
{
    using Location = QStandardPaths::StandardLocation;
    // Read only while the static table below is built on the first call; items given it share one
    // generic picture.
    const QString folder = QStringLiteral("folders");
    static const QList<ShortcutFolder> table{
        {QStringLiteral("Bureau"), folder, Location::DesktopLocation},
        {QStringLiteral("Documents"), QStringLiteral("documents"), Location::DocumentsLocation},
        {QStringLiteral("Téléchargements"), folder, Location::DownloadLocation},
        {QStringLiteral("Musique"), QStringLiteral("music"), Location::MusicLocation},
        {QStringLiteral("Images"), folder, Location::PicturesLocation},
        {QStringLiteral("Vidéos"), QStringLiteral("videos"), Location::MoviesLocation},
        {QStringLiteral("Modèles"), QStringLiteral("templates"), Location::TemplatesLocation},
        {QStringLiteral("Public"), folder, Location::PublicShareLocation},
        {QStringLiteral("Dossier personnel"), folder, Location::HomeLocation},
        {QStringLiteral("Données de Kestrivane"), folder, std::nullopt},
    };
    return table;
}

QString shortcutFolderPath(const ShortcutFolder &item)
{
    // An item with no location is the program's data folder. Otherwise the desktop's answer is
    // used, which may be an empty string.
    return item.location ? QStandardPaths::writableLocation(*item.location) : Platform::DataFolder();
}

bool shortcutFolderPresent(const ShortcutFolder &item)
{
    const QString path = shortcutFolderPath(item);
    // An empty path or one that is not an existing folder hides the item.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    // The home folder item and the data folder item are not user folders, so existing is enough
    // for them. A user folder that resolves to the same folder as QDir::home(), such as an unused
    // "Musique", counts as absent.
    const bool userFolder = item.location && *item.location != QStandardPaths::HomeLocation;
    return !userFolder || QDir(path) != QDir::home();
}

} // namespace Ui
