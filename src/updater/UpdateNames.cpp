// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "updater/UpdateNames.h"

#include <QFileInfo>

namespace Updater {

UpdateNames UpdateNames::forInstallation(const QString &folder, const QString &updateSite)
{
    UpdateNames names;
    names.TargetExeName = QStringLiteral("Kestrivane");
    names.ArchiveName = QStringLiteral("Kestrivane.zip");
    // The executable name has no suffix, so the product name comes out as the same text.
    names.ProductName = QFileInfo(names.TargetExeName).completeBaseName();
    names.folder = folder;
    names.ArchivePath = folder + QLatin1Char('/') + names.ArchiveName;
    // Trailing slashes are dropped so that each address below joins with a single slash, even when
    // the site is given ending in one or more slashes.
    QString site = updateSite;
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    names.UpdatePageUrl = site + QStringLiteral("/kestrivane/update.html");
    names.ArchiveUrl = site + QStringLiteral("/rv/") + names.ArchiveName;
    names.SignatureUrl = names.ArchiveUrl + QStringLiteral(".minisig");
    return names;
}

} // namespace Updater
