/*
 * Counts a folder reachable when its computer answers and it maps to a local folder.
 */
#include "network/NetworkPreflight.h"

#include "network/SharePath.h"
#include "platform/HostReachable.h"

namespace Network {

bool NoStoredConnections::NetworkFolderReachable(const QString &folder)
{
    return Platform::HostReachable(NetworkHostOf(folder)) && !LocalFolder(folder).isEmpty();
}

} // namespace Network
