// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/RowsModel.h"

namespace Journal {

RowsModel::RowsModel(const QStringList &captions, QList<QIcon> images, QObject *parent)
    : QAbstractTableModel(parent)
    , m_captions(captions)
    , m_images(std::move(images))
{
    // Single-shot: rowsAdded starts the timer only when it is idle, so one timeout shows the tail
    // of a batch once.
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(kBatchInterval);
    connect(&m_flushTimer, &QTimer::timeout, this, &RowsModel::flush);
}

int RowsModel::rowCount(const QModelIndex &parent) const
{
    // Rows past m_shown are held but not counted, so a view never hears of them before a flush. A
    // valid parent gets 0 because a table has no children.
    return parent.isValid() ? 0 : int(m_shown);
}

int RowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant RowsModel::data(const QModelIndex &index, int role) const
{
    // The test is against m_shown, not m_rows, so a row still waiting never reaches a view.
    if (!index.isValid() || index.row() >= m_shown)
        return {};
    const ListRow &shown = m_rows.at(index.row());
    if (index.column() == 0) {
        if (role == Qt::UserRole)
            return shown.image;
        // Indices outside the image list give no icon; this includes the ListRow default of -1.
        if (role == Qt::DecorationRole && shown.image >= 0 && shown.image < m_images.size())
            return m_images.at(shown.image);
        if ((role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) && shown.image >= 0 &&
            shown.image < m_imageTexts.size())
            return m_imageTexts.at(shown.image);
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Column k shows the row's text k-1. For example, an error row with four texts in a
    // seven-column list shows empty texts in columns 5 and 6.
    const int text = index.column() - 1;
    return text < shown.columns.size() ? shown.columns.at(text) : QString();
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other orientations, roles and sections are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_captions.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_captions.at(section);
}

bool RowsModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0 ||
        section >= m_captions.size())
        return false;
    // Only the caption changes; headerDataChanged tells the view to repaint that one section.
    m_captions[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

void RowsModel::append(ListRow row)
{
    m_rows.append(std::move(row));
    rowsAdded();
}

void RowsModel::append(const QList<ListRow> &rows)
{
    m_rows.append(rows);
    rowsAdded();
}

void RowsModel::rowsAdded()
{
    // Without batching, every append is shown at once.
    if (!m_batching) {
        flush();
        return;
    }
    // The first row shows at once; the job lets events run often, so the timer shows the tail of a
    // batch, and a job that keeps adding is shown at the same pace without waiting for it.
    if (!m_sinceFlush.isValid() || m_sinceFlush.elapsed() >= kBatchInterval)
        flush();
    else if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void RowsModel::flush()
{
    // The timer is stopped and the clock restarted here, so a direct flush and a timed one keep
    // the same pace.
    m_flushTimer.stop();
    m_sinceFlush.start();
    // The clock restarts even when nothing waits, so the next batched row waits its turn.
    if (m_shown == m_rows.size())
        return;
    // Only the waiting tail is announced. For example, with 10 rows shown and 14 held, rows 10 to
    // 13 are inserted.
    beginInsertRows({}, int(m_shown), int(m_rows.size() - 1));
    m_shown = m_rows.size();
    endInsertRows();
}

void RowsModel::setBatching(bool on)
{
    m_batching = on;
    if (on)
        m_sinceFlush.invalidate();
    else
        flush();
}

void RowsModel::clear()
{
    // Stopping the timer means no flush is left pending after the reset. The reset drops the shown
    // and the waiting rows alike.
    m_flushTimer.stop();
    beginResetModel();
    m_rows.clear();
    m_shown = 0;
    endResetModel();
}

} // namespace Journal
