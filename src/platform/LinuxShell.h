// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Shell.h"

namespace Platform {

class LinuxShell final : public Shell
{
public:
    bool open(const QString &fileOrUrl) override;
    bool explore(const QString &folder) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
};

} // namespace Platform
