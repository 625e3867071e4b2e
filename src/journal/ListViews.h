// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QList>

#include "core/MessageLabels.h"
#include "journal/FileRecords.h"
#include "journal/Rows.h"
#include "journal/RowsModel.h"

class QModelIndex;
class QTreeView;

// The backup history ListView1 and the copied-files list ListView3 as the
// window shows them: report views over a RowsModel each.
namespace Journal {

// Gives each list its columns and its model of rows, with the list's images.
RowsModel *setUpHistoryList(QTreeView *ListView1, const QList<QIcon> &images);
RowsModel *setUpCopiedFilesList(QTreeView *ListView3, const QList<QIcon> &images);
// The model a list was set up with.
RowsModel *rowsOf(const QTreeView *list);

ListRow historyListRow(const HistoryRow &row);
ListRow copiedFileListRow(const CopiedFileRow &row);

// The archive a history row names: that of a backup done or stopped, else empty.
QString archiveOfHistoryRow(const QModelIndex &row);

// "Vider la liste" of the history, and of the copied files.
void ClearHistory(QTreeView *ListView1);
void SpeedButton13Click(QTreeView *ListView3);

// Rows into the window's two lists; while a job runs, in batches.
class ListViewsSink final : public RecordSink
{
public:
    // texts: the interface language, in which history rows are shown.
    ListViewsSink(RowsModel &history, RowsModel &copiedFiles, Core::MessageLabels texts = {});
    void addHistoryRow(const HistoryRow &row) override;
    void addCopiedFileRow(const CopiedFileRow &row) override;
    void setBatching(bool on) override;

private:
    RowsModel &m_history;
    RowsModel &m_copiedFiles;
    Core::MessageLabels m_texts;
};

} // namespace Journal
