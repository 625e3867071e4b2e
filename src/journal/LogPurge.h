// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QDateTime>
#include <QString>

#include "backup/ScruteDossier.h"
#include "core/Options.h"

namespace Journal {

// The purge of old log files: the data folder's *.log files (not those of its
// subfolders) last written more than the chosen number of days ago are
// deleted. It lets events run between files, with a scanner of its own, so it
// may run while a backup scans.
class LogPurge final
{
public:
    struct Settings
    {
        // The purge switch, and the days kept: whole days of 24 hours.
        Core::OptionsSource options;
        std::function<void()> letEventsRun;
        std::function<QDateTime()> clock = &QDateTime::currentDateTime;
    };

    explicit LogPurge(Settings settings);
    LogPurge(const LogPurge &) = delete;
    LogPurge &operator=(const LogPurge &) = delete;

    void PurgeLogs();
    // Deletes the file when it is too old; a file that cannot be deleted stays.
    void ScruteDossier2Fichier(const QString &path);

    Backup::TScruteDossier ScruteDossier2;

private:
    Settings m_settings;
    bool m_running = false;
};

} // namespace Journal
