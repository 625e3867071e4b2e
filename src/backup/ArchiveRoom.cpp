// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ArchiveRoom.h"

#include <cerrno>
#include <cstdio>

#include <QFile>
#include <QLocale>

#include "core/Failure.h"
#include "core/SystemError.h"

namespace Backup {

// Uses the French locale, one decimal and the traditional units in powers of 1024, so 1536 bytes
// reads as 1,5 kilobytes.
QString sizeText(qint64 bytes)
{
    return QLocale(QLocale::French).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

bool ArchiveRoom::fitsOnlyInPlace() const
{
    // True only when the free room is known, a previous archive exists, and the need lies above
    // the free room but within free room plus previous: with 100 free, a previous of 50 and 120
    // needed it holds, while 160 needed does not.
    return left && previous > 0 && needed > quint64(*left) && needed <= quint64(*left) + quint64(previous);
}

std::optional<Core::Failure> noRoomFailure(const ArchiveRoom &room, const QString &systemReason,
                                           const QString &systemDetail)
{
    // No failure is built when the free room is unknown or seemed to cover the need.
    if (!room.left || room.needed <= quint64(*room.left))
        return std::nullopt;
    QString message =
        QStringLiteral("Impossible d'écrire l'archive %1 : %2 ; il faut jusqu'à %3, il reste %4")
            .arg(room.archive, systemReason, sizeText(qint64(room.needed)), sizeText(*room.left));
    if (room.previous > 0)
        message += QStringLiteral(" à côté de l'archive précédente (%1), restée telle qu'elle était")
                       .arg(sizeText(room.previous));
    return Core::Failure(message,
                         room.fitsOnlyInPlace() ? Core::Failure::Kind::NoRoomBesidePrevious
                                                : Core::Failure::Kind::Other,
                         systemDetail);
}

void removePreviousArchive(const QString &archive)
{
    // A previous archive already gone counts as removed; errno is saved at once, before building
    // the message can change it.
    if (std::remove(QFile::encodeName(archive).constData()) == 0 || errno == ENOENT)
        return;
    const int code = errno;
    throw Core::Failure(QStringLiteral("Impossible de supprimer l'archive précédente %1 : %2")
                            .arg(archive, Core::systemErrorText(code)),
                        Core::Failure::Kind::Other, Core::systemErrorOriginal(code));
}

} // namespace Backup
