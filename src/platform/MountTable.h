// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Platform {

// One line of the kernel's mount table (/proc/self/mountinfo). Paths keep the
// table's escapes: blank, tab, newline and backslash as \040 \011 \012 \134.
struct MountEntry
{
    int id = 0; // unique for the life of the mount
    unsigned major = 0;
    unsigned minor = 0;
    QString mountPoint;
    QString fileSystem;
    QString source;
};

QList<MountEntry> ParseMountTable(const QByteArray &content);
// The mount table of this process; empty when it cannot be read.
QList<MountEntry> ReadMountTable();

// A folder written as the mount table writes it, so that it is one word.
QString EscapeMountPath(const QString &folder);
// The folder that an escaped path names.
QString UnescapeMountPath(const QString &text);

} // namespace Platform
