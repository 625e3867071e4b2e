// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Platform {

// One mount of the kernel's mount table, its paths as they are on the disk.
struct MountEntry
{
    int id = 0; // unique for the life of the mount
    unsigned major = 0;
    unsigned minor = 0;
    QString mountPoint;
    QString fileSystem;
    QString source;
};

// The mounts of a table in the kernel's own format (mountinfo).
QList<MountEntry> parseMountTable(const QByteArray &content);
// The mount table of this process; empty when it cannot be read.
QList<MountEntry> readMountTable();

// A folder written as the mount table writes it, so that it is one word:
// blank, tab, newline and backslash as \040 \011 \012 \134.
QString escapeMountPath(const QString &folder);
// The folder that such a word names.
QString unescapeMountPath(const QString &word);

} // namespace Platform
