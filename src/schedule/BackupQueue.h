// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "schedule/BackupRequest.h"

class QListWidget;

namespace Schedule {

// The backup queue, first in first out, kept in the hidden list ListBox3 as
// request texts; every reader and writer goes through here.
class BackupQueue final
{
public:
    explicit BackupQueue(QListWidget *ListBox3);

    void append(const BackupRequest &request);
    // The first request, taken off the queue; none when it is empty.
    std::optional<BackupRequest> takeFirst();
    void clear();
    bool isEmpty() const;
    bool contains(const BackupRequest &request) const;

private:
    QListWidget *m_list;
};

} // namespace Schedule
