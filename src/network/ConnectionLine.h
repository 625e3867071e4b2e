// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Platform {
class DataProtection;
}

namespace Network {

// One stored network connection, in clear.
struct StoredConnection
{
    QString server;
    QString login;
    QString password;

    bool operator==(const StoredConnection &) const = default;
};

// The line of reseau.ini: server "\" scrambled login "\" protected password.
QString connectionLine(const StoredConnection &connection, Platform::DataProtection &protection);

// A stored line read back; a password in the scrambled form is unscrambled,
// and one that cannot be opened with this user's key reads empty.
StoredConnection readConnectionLine(const QString &line, Platform::DataProtection &protection);

} // namespace Network
