// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QDBusConnection>
#include <QVariantList>

#include "platform/VolumeEject.h"

class QDBusMessage;

namespace Platform {

// Ejects through UDisks2 on the system bus, which asks the desktop for
// authorisation where the system requires it.
class UdisksVolumeEject final : public VolumeEject
{
public:
    explicit UdisksVolumeEject(QDBusConnection bus = QDBusConnection::systemBus());

    std::optional<EjectFailure> eject(const QString &folder) override;
    bool mounted(const QString &folder) const override;

private:
    // What the mount table mounts on the folder, or nothing.
    static QString sourceMountedOn(const QString &folder);
    // Calls a method of UDisks2 and waits for its answer while events go on;
    // the error's words when it fails.
    std::optional<QString> call(const QString &object, const QString &interface, const QString &method,
                                const QVariantList &arguments, QDBusMessage *reply = nullptr) const;
    // A property of a UDisks2 object, invalid when it cannot be read.
    QVariant property(const QString &object, const QString &interface, const QString &name) const;

    QDBusConnection m_bus;
};

} // namespace Platform
