#pragma once

#include <QIcon>
#include <QList>

#include "core/MessageLabels.h"
#include "journal/FileRecords.h"
#include "journal/Rows.h"

class QTreeWidget;
class QTreeWidgetItem;

// The backup history ListView1 and the copied-files list ListView3 as the
// window shows them. Each row keeps its image index in the icon column's
// Qt::UserRole; the icon comes from the list's images when there is one.
namespace Journal {

void SetUpHistoryColumns(QTreeWidget *ListView1);
void SetUpCopiedFilesColumns(QTreeWidget *ListView3);

// Add a row at the end and scroll so that it shows.
void AddHistoryRow(QTreeWidget *ListView1, const QList<QIcon> &images, const HistoryRow &row);
// Many rows at once, scrolled once: the day's rows read back at start.
void AddHistoryRows(QTreeWidget *ListView1, const QList<QIcon> &images, const QList<HistoryRow> &rows);
void AddCopiedFileRow(QTreeWidget *ListView3, const QList<QIcon> &images, const CopiedFileRow &row);

// The archive a history row names: that of a backup done or stopped, else empty.
QString ArchiveOfHistoryRow(const QTreeWidgetItem *row);

// "Vider la liste" of the history, and of the copied files.
void ClearHistory(QTreeWidget *ListView1);
void SpeedButton13Click(QTreeWidget *ListView3);

// Rows into the window's two lists.
class ListViewsSink final : public RecordSink
{
public:
    // texts: the interface language, in which history rows are shown.
    ListViewsSink(QTreeWidget *ListView1, QList<QIcon> images1, QTreeWidget *ListView3, QList<QIcon> images3,
                  Core::MessageLabels texts = {});
    void addHistoryRow(const HistoryRow &row) override;
    void addCopiedFileRow(const CopiedFileRow &row) override;

private:
    QTreeWidget *m_history;
    QList<QIcon> m_historyImages;
    QTreeWidget *m_copiedFiles;
    QList<QIcon> m_copiedFileImages;
    Core::MessageLabels m_texts;
};

} // namespace Journal
