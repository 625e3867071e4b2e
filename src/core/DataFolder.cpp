#include "core/DataFolder.h"

#include <QDir>
#include <QFile>

#include "platform/SpecialFolders.h"

namespace Core {

QString DataFolder()
{
    return Platform::SpecialFolderPath(Platform::Csidl::AppData) + QStringLiteral("/Kestrivane");
}

bool EnsureDataFolder()
{
    const QString folder = DataFolder();
    // ~/.local/share itself may be missing on a new account, where the application-data folder
    // of Windows always exists.
    if (!QDir().mkpath(folder))
        return false;
    // Earlier versions left the folder and its files readable by every local user.
    bool isPrivate = QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner);
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &file : files)
        isPrivate &= QFile::setPermissions(file.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return isPrivate;
}

} // namespace Core
