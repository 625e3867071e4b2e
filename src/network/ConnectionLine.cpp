// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "network/ConnectionLine.h"

#include "core/Fields.h"
#include "network/Scramble.h"
#include "platform/DataProtection.h"

namespace Network {

namespace {

const QChar kSeparator = QLatin1Char('\\');

} // namespace

QString connectionLine(const StoredConnection &connection, Platform::DataProtection &protection)
{
    return connection.server + kSeparator + Scramble(connection.login) + kSeparator +
           protection.protect(connection.password);
}

StoredConnection readConnectionLine(const QString &line, Platform::DataProtection &protection)
{
    // The added separator ends the last field, the password, in the same way as the fields before
    // it.
    const QString fields = line + kSeparator;
    const QString password = Core::FieldAt(fields, kSeparator, 3);
    StoredConnection connection;
    connection.server = Core::FieldAt(fields, kSeparator, 1);
    // Scramble undoes itself, so scrambling the stored login again gives back the clear login.
    connection.login = Scramble(Core::FieldAt(fields, kSeparator, 2));
    // isProtected decides for each line separately, so one file can mix passwords in both stored
    // forms.
    connection.password = Platform::DataProtection::isProtected(password)
                              ? protection.unprotect(password).value_or(QString())
                              : Scramble(password);
    return connection;
}

} // namespace Network
