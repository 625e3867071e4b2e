#include "network/NetworkPreflight.h"

#include "core/Fields.h"
#include "platform/HostReachable.h"

namespace Network {

bool NoStoredConnections::NetworkHostReachable(const QString &host)
{
    return Platform::HostReachable(host);
}

QString NetworkHostOf(const QString &folder)
{
    if (!folder.contains(QStringLiteral("//")))
        return {};
    return Core::FieldAt(folder + QLatin1Char('/'), QLatin1Char('/'), 3);
}

} // namespace Network
