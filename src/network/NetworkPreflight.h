// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Network {

// What a backup asks of the network side before it starts: whether a
// network source or target can be reached, and the reconnection of the
// stored connections of its computer when it cannot.
class NetworkPreflight
{
public:
    virtual ~NetworkPreflight() = default;
    // The folder's computer answers and its share is mounted.
    virtual bool networkFolderReachable(const QString &folder) = 0;
    // Re-opens the stored connections of the folder's computer. True when
    // none of them could be opened again: the failure is then recorded, with
    // the backup's source and target, and alerted, once, and the backup must
    // end without alerting it again.
    virtual bool ReconnectServer(const QString &folder, const QString &source, const QString &target) = 0;
};

} // namespace Network
