// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "network/ConnectionFile.h"

#include <QFile>

#include "core/Failure.h"
#include "core/TextFile.h"
#include "platform/DataFolder.h"

namespace Network::ConnectionFile {

namespace {

// Owner read and write only: the rights a file holding stored passwords is created with or reset
// to.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Any group or other bit, whether read, write or execute, counts as too open and makes
// ensureOwnerOnly reset the file to kOwnerOnly.
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther;

// Made private before any secret goes in.
void ensureOwnerOnly(const QString &file)
{
    QFile existing(file);
    if (!existing.exists()) {
        // NewOnly makes the open fail if the file appeared after the exists check, so an existing
        // file's rights are never taken over silently; the empty file is closed when existing goes
        // out of scope.
        if (!existing.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
            throw Core::Failure(
                QStringLiteral("Impossible d'écrire %1 : %2").arg(file, existing.errorString()));
        return;
    }
    // Rights are rewritten only when some non-owner bit is set, so a file that is already
    // owner-only is left untouched.
    if ((existing.permissions() & kOthers) && !existing.setPermissions(kOwnerOnly))
        throw Core::Failure(QStringLiteral("Impossible d'écrire %1 : %2").arg(file, existing.errorString()));
}

} // namespace

QString path()
{
    return Platform::DataFolder() + QStringLiteral("/reseau.ini");
}

QStringList readLines()
{
    // A missing file means no connections are stored yet, which gives an empty list.
    if (!QFile::exists(path()))
        return {};
    return Core::TextFile::readLines(path());
}

void ecrireresau(const QString &line)
{
    // Runs before the append, so the file exists with owner-only rights before any protected
    // password goes into it.
    ensureOwnerOnly(path());
    Core::TextFile::appendLine(path(), line);
}

void rewrite(const QStringList &lines)
{
    if (lines.isEmpty()) {
        // An empty list removes the file rather than writing an empty one; a failed removal throws
        // instead of leaving the old connections in place.
        if (QFile::exists(path()) && !QFile::remove(path()))
            throw Core::Failure(QStringLiteral("Impossible de supprimer %1").arg(path()));
        return;
    }
    // The new file takes the permissions of the one it replaces.
    ensureOwnerOnly(path());
    Core::TextFile::writeLines(path(), lines);
}

} // namespace Network::ConnectionFile
