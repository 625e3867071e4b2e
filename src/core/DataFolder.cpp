#include "core/DataFolder.h"

#include <QDir>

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
    return QDir().mkpath(folder);
}

} // namespace Core
