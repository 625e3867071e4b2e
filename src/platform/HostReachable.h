#pragma once

#include <QString>

namespace Platform {

// Whether a network computer answers: a TCP connection to its file-sharing
// (SMB) port within one second.
bool HostReachable(const QString &host);

} // namespace Platform
