// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QStringList>

#include "platform/VolumeEject.h"

namespace Platform {

// Ejects through udisks' command-line client, which asks the desktop for
// authorisation where the system requires it.
class UdisksVolumeEject final : public VolumeEject
{
public:
    explicit UdisksVolumeEject(QString program = QStringLiteral("udisksctl"));

    std::optional<EjectFailure> eject(const QString &folder) override;
    bool mounted(const QString &folder) const override;

private:
    // What the mount table mounts on the folder, or nothing.
    static QString sourceMountedOn(const QString &folder);
    // Runs the client; returns its error output when it fails, or why it could not run.
    std::optional<QString> run(const QStringList &arguments) const;

    QString m_program;
};

} // namespace Platform
