// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// Fire-and-forget requests to the desktop: the answer says only whether the
// request could be handed over.
class Shell
{
public:
    virtual ~Shell() = default;
    // Opens a file or an address with the desktop's default application.
    virtual bool open(const QString &fileOrUrl) = 0;
    // Shows a folder in the file manager.
    virtual bool explore(const QString &folder) = 0;
    // Starts a program that outlives this one.
    virtual bool startDetached(const QString &program, const QStringList &arguments = {}) = 0;
};

} // namespace Platform
