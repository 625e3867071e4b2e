// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Platform {
class NetworkShares;
}

// Network folders are written //host/share/dir in backup lines; they are
// read and written through the place where their share is mounted.
namespace Network {

// The computer named in a source or target that lies on a network share
// ("//host/share/..."), or an empty text.
QString networkHostOf(const QString &folder);
// The share of such a folder, or an empty text.
QString networkShareOf(const QString &folder);

// The mounted place of a share: a CIFS mount of //host/share in the mount
// table, else where the desktop's shares mounted it; empty when it is not
// mounted. Host and share names match without regard to case.
QString mountedShare(const QString &host, const QString &share, const Platform::NetworkShares &shares);

// The desktop holds a mount that lists the computer's shares.
bool computerBrowsed(const QString &host, const Platform::NetworkShares &shares);

// The local folder that a folder names: a network folder's place inside its
// mounted share (empty when the share is not mounted), any other folder as
// it stands.
QString localFolder(const QString &folder, const Platform::NetworkShares &shares);

} // namespace Network
