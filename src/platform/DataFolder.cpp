// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataFolder.h"

#include <QDir>
#include <QFile>

#include "platform/ShellFolders.h"

namespace Platform {

namespace {

// The owner's bits as the file holds them; the "user" flags would be the running user's access,
// which for root is everything.
constexpr QFileDevice::Permissions kOwnerRights =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

} // namespace

QString DataFolder()
{
    return SpecialFolderPath(Csidl::AppData) + QStringLiteral("/Kestrivane");
}

bool ensureDataFolder()
{
    const QString folder = DataFolder();
    // ~/.local/share itself may be missing on a new account, where the application-data folder
    // of Windows always exists.
    if (!QDir().mkpath(folder))
        return false;
    // Earlier versions left the folder and its files readable by every local user. Only the rights
    // of others are taken away: a file the user made unreadable stays so, and is never overwritten.
    const auto ownerOnly = [](const QString &path) {
        return QFile::setPermissions(path, QFile::permissions(path) & kOwnerRights);
    };
    bool isPrivate = ownerOnly(folder);
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &file : files)
        isPrivate &= ownerOnly(file.filePath());
    return isPrivate;
}

} // namespace Platform
