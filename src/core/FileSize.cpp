// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileSize.h"

#include <QDir>
#include <QFileInfo>

namespace Core {

qint64 FileSizeOf(const QString &name)
{
    const QFileInfo info(name);
    const QString pattern = info.fileName();
    // Without a wildcard the name is taken as it is; a folder or a missing path counts 0.
    if (!pattern.contains(QLatin1Char('*')) && !pattern.contains(QLatin1Char('?')))
        return info.isFile() ? info.size() : 0;

    const QDir folder = info.absoluteDir();
    // Sorted by name, so when several files match, the size is the one of the first in name order.
    const QFileInfoList found =
        folder.entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return found.isEmpty() ? 0 : found.first().size();
}

} // namespace Core
