#pragma once

#include <QString>

namespace Network {

// What a backup asks of the network side before it starts: whether the
// computer of a network source or target answers, and the reconnection of the
// stored connections of one that does not.
class NetworkPreflight
{
public:
    virtual ~NetworkPreflight() = default;
    virtual bool NetworkHostReachable(const QString &host) = 0;
    // Returns when done; the outcome is not reported here.
    virtual void ReconnectServer(const QString &host) = 0;
};

// The platform's reachability check, with no stored connection to re-open.
class NoStoredConnections final : public NetworkPreflight
{
public:
    bool NetworkHostReachable(const QString &host) override;
    void ReconnectServer(const QString &) override {}
};

// The computer named in a source or target that lies on a network share
// ("//host/share/..."), or an empty text.
QString NetworkHostOf(const QString &folder);

} // namespace Network
