// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ArchiveActions.h"

#include <QAction>
#include <QMenu>

#include "core/FailureRouter.h"
#include "devices/ConnectionPrompt.h"
#include "network/SharePath.h"
#include "ui/DesktopOpener.h"
#include "ui/Icons.h"

namespace Ui {

QString lineArchive(const Schedule::ScheduleLine &line)
{
    // The archive path comes from the request that a connection prompt would offer for this line.
    return Devices::ConnectionPrompt::offeredRequest(line).namedArchivePath();
}

QString localArchive(const QString &archivePath, const Platform::NetworkShares &shares)
{
    // An empty path returns at once, without consulting the shares.
    return archivePath.isEmpty() ? QString() : Network::localFolder(archivePath, shares);
}

ArchiveActions::ArchiveActions(QMenu &menu, const QString &namePrefix, std::function<QString()> archiveOf,
                               std::function<void(const QString &archive)> restoreArchive,
                               const DesktopOpener &opener, const Core::FailureRouter &failures)
    : QObject(&menu)
    , m_archiveOf(std::move(archiveOf))
{
    // The separator goes in only when the menu already has items, so a menu made for these actions
    // alone does not start with one.
    if (!menu.isEmpty())
        menu.addSeparator();
    restore = menu.addAction(Icons::named(QStringLiteral("restore")), QStringLiteral("Restaurer…"));
    restore->setObjectName(namePrefix + QStringLiteral("Restore"));
    openArchive = menu.addAction(Icons::named(QStringLiteral("files")), QStringLiteral("Ouvrir l'archive"));
    openArchive->setObjectName(namePrefix + QStringLiteral("OpenArchive"));
    openFolder = menu.addAction(Icons::named(QStringLiteral("folders")),
                                QStringLiteral("Ouvrir le dossier de l'archive"));
    openFolder->setObjectName(namePrefix + QStringLiteral("OpenArchiveFolder"));

    // Only rows of a backup name an archive.
    connect(&menu, &QMenu::aboutToShow, this, [this] {
        // The archive is asked for each time the menu opens, so the items follow the row under the
        // pointer.
        const bool hasArchive = !m_archiveOf().isEmpty();
        restore->setEnabled(hasArchive);
        openArchive->setEnabled(hasArchive);
        openFolder->setEnabled(hasArchive);
    });
    connect(restore, &QAction::triggered, this,
            failures.guard([this, restoreArchive] { restoreArchive(m_archiveOf()); }));
    connect(openArchive, &QAction::triggered, this,
            failures.guard([this, &opener] { opener.openArchive(m_archiveOf()); }));
    connect(openFolder, &QAction::triggered, this,
            failures.guard([this, &opener] { opener.showArchiveFolder(m_archiveOf()); }));
}

} // namespace Ui
