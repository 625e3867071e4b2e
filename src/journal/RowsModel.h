// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QTimer>

namespace Journal {

// One row as a list shows it: its image index and the texts of the columns after the image.
struct ListRow
{
    int image = -1;
    QStringList columns;
};

// The rows of one report list (the history, the copied files). Column 0 shows
// the row's image, with its index under Qt::UserRole; the texts follow. While
// a job fills it, rows are shown in batches: a view told of every row of a
// large folder spends its time laying itself out again.
class RowsModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    RowsModel(const QStringList &captions, QList<QIcon> images, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) override;

    void append(ListRow row);
    void append(const QList<ListRow> &rows);
    void clear();
    // On: rows wait for the next batch, shown at most kBatchInterval apart. Off: what waits is shown.
    void setBatching(bool on);
    // Shows the rows that wait.
    void flush();

    // What each image means, by image index: its tooltip and its text for a screen reader.
    void setImageTexts(const QStringList &texts) { m_imageTexts = texts; }

    // A row shown.
    const ListRow &row(int index) const { return m_rows.at(index); }

    static constexpr int kBatchInterval = 150; // ms

private:
    void rowsAdded();

    QStringList m_captions;
    QList<QIcon> m_images;
    QStringList m_imageTexts;
    QList<ListRow> m_rows; // those past m_shown wait for the next batch
    qsizetype m_shown = 0;
    bool m_batching = false;
    QElapsedTimer m_sinceFlush;
    QTimer m_flushTimer;
};

} // namespace Journal
