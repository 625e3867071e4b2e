#include "core/BuildInfo.h"

namespace Core {

QString programVersion()
{
    return QStringLiteral(KESTRIVANE_VERSION);
}

bool updaterIncluded()
{
    return KESTRIVANE_UPDATER != 0;
}

} // namespace Core
