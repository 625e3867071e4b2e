// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QStringList>

#include "platform/NetworkShares.h"

// Records the mounts asked for, runs `onMount` for each, answers a checked
// mount with `outcome` (after `onCheckedMount`), lists the places a test
// puts in `places` at once, and finds a location mounted at the folder a test
// puts in `mounted` (its key in lower case, as the desktop matches it).
class RecordingShares final : public Platform::NetworkShares
{
public:
    struct Mount
    {
        QString location;
        Platform::NetworkLogin login;
    };

    void mount(const QString &location, const Platform::NetworkLogin &login) override
    {
        mounts.append({location, login});
        if (onMount)
            onMount(mounts.size());
    }
    void mountChecked(const QString &location, const Platform::NetworkLogin &login,
                      std::function<void(const Platform::MountResult &)> done) override
    {
        checkedMounts.append({location, login});
        if (onCheckedMount)
            onCheckedMount();
        done(outcome);
    }
    void unmount(const QString &location, std::function<void()> done) override
    {
        unmounts.append(location);
        done();
    }
    void list(const QString &location,
              std::function<void(const QList<Platform::NetworkPlace> &)> done) override
    {
        done(places.value(location));
    }
    QString mountedFolder(const QString &location) const override
    {
        return mounted.value(location.toLower());
    }

    QList<Mount> mounts;
    QList<Mount> checkedMounts;
    std::function<void()> onCheckedMount;
    Platform::MountResult outcome{Platform::MountResult::Outcome::Mounted, {}};
    QStringList unmounts;
    std::function<void(int count)> onMount;
    QMap<QString, QList<Platform::NetworkPlace>> places;
    QMap<QString, QString> mounted;
};
