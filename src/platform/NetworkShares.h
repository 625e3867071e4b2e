#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace Platform {

// The login of a network connection. A user written "DOMAIN\user" carries its domain.
struct NetworkLogin
{
    QString user;
    QString password;
};

// One place of the network neighbourhood: where it is, and where to look
// for what it holds (a shortcut's target, or the place itself).
struct NetworkPlace
{
    QString location; // smb://host/share/, network:///..., ...
    QString target;
};

// The desktop's network shares: opening one with a login, and listing the
// computers and shares the desktop finds.
class NetworkShares
{
public:
    virtual ~NetworkShares() = default;
    // Asks the desktop to mount smb://host/share/ (or smb://host/). Not
    // awaited, and its outcome is not reported: the caller checks the mount.
    virtual void mount(const QString &location, const NetworkLogin &login) = 0;
    // The places inside a location, handed to done once found (none when
    // the location cannot be listed).
    virtual void list(const QString &location, std::function<void(const QList<NetworkPlace> &)> done) = 0;
};

} // namespace Platform
