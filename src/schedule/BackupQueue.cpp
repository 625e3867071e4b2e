// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/BackupQueue.h"

#include <memory>

#include <QListWidget>

namespace Schedule {

BackupQueue::BackupQueue(QListWidget *ListBox3)
    : m_list(ListBox3)
{
}

void BackupQueue::append(const BackupRequest &request)
{
    m_list->addItem(request.toText());
}

std::optional<BackupRequest> BackupQueue::takeFirst()
{
    if (m_list->count() == 0)
        return std::nullopt;
    // takeItem removes row 0 and leaves the item to the caller; the unique_ptr deletes it once its
    // text has been parsed back into a request.
    const std::unique_ptr<QListWidgetItem> first(m_list->takeItem(0));
    return BackupRequest::fromText(first->text());
}

void BackupQueue::clear()
{
    m_list->clear();
}

bool BackupQueue::isEmpty() const
{
    return m_list->count() == 0;
}

bool BackupQueue::contains(const BackupRequest &request) const
{
    for (int row = 0; row < m_list->count(); ++row) {
        // Each row is parsed back into a request and compared field by field, a scan of the whole
        // queue on every call.
        if (BackupRequest::fromText(m_list->item(row)->text()) == request)
            return true;
    }
    return false;
}

} // namespace Schedule
