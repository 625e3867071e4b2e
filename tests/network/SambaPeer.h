// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real Samba server on 127.0.0.1:445 with one share, "share", and one user
// (root, in a password database of its own). Meant for a test program in a
// network namespace of its own.
class SambaPeer final
{
public:
    SambaPeer();
    ~SambaPeer();
    SambaPeer(const SambaPeer &) = delete;
    SambaPeer &operator=(const SambaPeer &) = delete;

    // Empty when the server runs; otherwise why it could not.
    QString start(const QString &password);
    void stop();

    QString shareFolder() const { return m_root.path() + QStringLiteral("/share"); }

private:
    QTemporaryDir m_root;
    QString m_config;
    QProcess m_smbd;
};

// A private desktop session: a D-Bus session bus of the test's own, whose
// GVfs daemons inherit the test's XDG_RUNTIME_DIR and mount shares under it.
class DesktopSession final
{
public:
    DesktopSession() = default;
    ~DesktopSession();
    DesktopSession(const DesktopSession &) = delete;
    DesktopSession &operator=(const DesktopSession &) = delete;

    // Empty when the bus runs; otherwise why it could not.
    QString start();
    // Unmounts every share GVfs holds, from another process, and waits until
    // GVfs's folder no longer lists them.
    void unmountShares();
    // GVfs's folder of mounts ($XDG_RUNTIME_DIR/gvfs), as its FUSE daemon shows them.
    static QString gvfsFolder();

private:
    QProcess m_bus;
    QByteArray m_previousAddress;
};

// Whether a command lies on the PATH.
bool hasProgram(const QString &name);
