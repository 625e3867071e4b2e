// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace Core {
class FailureRouter;
}
namespace Platform {
class NetworkShares;
}
namespace Schedule {
struct ScheduleLine;
}

namespace Ui {

class DesktopOpener;

// The archive a backup line writes: its source's archive name in its target's folder.
QString lineArchive(const Schedule::ScheduleLine &line);
// An archive's path on this computer: inside the mounted share for a network path; empty stays empty.
QString localArchive(const QString &archivePath, const Platform::NetworkShares &shares);

// "Restaurer…", "Ouvrir l'archive" and "Ouvrir le dossier de l'archive" in a row's context
// menu: the archive of the row under the pointer, on the restore page or opened by the desktop.
class ArchiveActions final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArchiveActions)

public:
    // archiveOf: the archive of the row the menu is for, empty when the row has none.
    // namePrefix names the items, so that each menu has its own keys in lang.ini.
    // restore: shows the archive on the restore page.
    ArchiveActions(QMenu &menu, const QString &namePrefix, std::function<QString()> archiveOf,
                   std::function<void(const QString &archive)> restore, const DesktopOpener &opener,
                   const Core::FailureRouter &failures);

    QAction *restore = nullptr;
    QAction *openArchive = nullptr;
    QAction *openFolder = nullptr;

private:
    std::function<QString()> m_archiveOf;
};

} // namespace Ui
