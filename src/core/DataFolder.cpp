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
    return QDir(folder).exists() || QDir().mkdir(folder);
}

} // namespace Core
