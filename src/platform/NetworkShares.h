// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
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

// How a mount asked with a login ended.
struct MountResult
{
    enum class Outcome
    {
        Mounted,
        AlreadyMounted,  // mounted before: the login was not tried
        HostUnreachable, // the computer does not answer
        ShareUnknown,    // the computer has no such share
        LoginRefused,    // the login or the password was refused
        Failed,          // anything else, in the system's words
    };
    Outcome outcome = Outcome::Failed;
    QString detail; // the system's own words, for a failure
};

// One place of the network neighbourhood: where it is, and where to look
// for what it holds (a shortcut's target, or the place itself).
struct NetworkPlace
{
    QString location; // smb://host/share/, network:///..., ...
    QString target;
};

// The desktop's network shares: opening one with a login, finding where one
// is mounted, and listing the computers and shares the desktop finds.
class NetworkShares
{
public:
    virtual ~NetworkShares() = default;
    // Asks the desktop to mount smb://host/share/ (or smb://host/). Not
    // awaited, and its outcome is not reported: the caller checks the mount.
    virtual void mount(const QString &location, const NetworkLogin &login) = 0;
    // Mounts smb://host/share/ with the login and hands how it ended to done, once.
    virtual void mountChecked(const QString &location, const NetworkLogin &login,
                              std::function<void(const MountResult &)> done) = 0;
    // Unmounts the location; done runs once it has ended, whatever the outcome.
    virtual void unmount(const QString &location, std::function<void()> done) = 0;
    // The places inside a location, handed to done once found (none when
    // the location cannot be listed).
    virtual void list(const QString &location, std::function<void(const QList<NetworkPlace> &)> done) = 0;
    // The local folder where smb://host/share/ (or smb://host/) is mounted
    // now, or an empty text. Host and share names match without regard to case.
    virtual QString mountedFolder(const QString &location) const = 0;
};

} // namespace Platform
