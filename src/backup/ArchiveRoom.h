// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>

namespace Core {
class Failure;
}

namespace Backup {

// A size as people read it, in French: "812 octets", "12,4 Mo", "3,1 Go".
QString sizeText(qint64 bytes);

// The room a new archive takes on its target, measured before it is written
// beside the previous one, which stays until the new one is whole.
struct ArchiveRoom
{
    QString archive;
    quint64 needed = 0;         // at worst: every file stored, and the directory
    std::optional<qint64> left; // free on the target's drive; none when it cannot be measured
    qint64 previous = 0;        // the size of the previous archive, 0 when there is none

    // The new archive would fit once the previous one is removed, not beside it.
    bool fitsOnlyInPlace() const;
};

// The failure of a new archive's write that ran out of room: the room needed
// and the room left in numbers. Of kind NoRoomBesidePrevious where the new
// archive would fit in place of the previous one; none when the numbers do not
// explain the failure (the room could not be measured, or seemed enough).
std::optional<Core::Failure> noRoomFailure(const ArchiveRoom &room, const QString &systemReason,
                                           const QString &systemDetail);

// Removes the previous archive before its replacement is written, for a target
// with room for one archive only: until the new one is whole there is no
// backup on the target. A Core::Failure when it cannot be removed.
void removePreviousArchive(const QString &archive);

} // namespace Backup
