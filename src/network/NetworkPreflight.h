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
    virtual bool NetworkFolderReachable(const QString &folder) = 0;
    // Re-opens the stored connections of the folder's computer. Returns
    // when done; the outcome is not reported here.
    virtual void ReconnectServer(const QString &folder) = 0;
};

} // namespace Network
