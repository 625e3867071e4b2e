// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Updater {

// The fixed names and addresses of one installation and its update site.
struct UpdateNames
{
    QString TargetExeName; // the main program's executable file name
    QString ArchiveName;   // the release archive's file name
    QString ProductName;   // used in every text
    QString folder;        // the updater's folder, which is the installation folder
    QString ArchivePath;   // where the archive is downloaded to
    QString UpdatePageUrl;
    QString ArchiveUrl;
    QString SignatureUrl; // the minisign signature published beside the archive

    QString targetExePath() const { return folder + QLatin1Char('/') + TargetExeName; }

    static UpdateNames forInstallation(const QString &folder, const QString &updateSite);
};

} // namespace Updater
