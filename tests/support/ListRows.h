// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QString>
#include <QVariant>

// The rows of a report list as its model holds them.
inline int rowCount(const QAbstractItemView *list)
{
    return list->model()->rowCount();
}

inline QString cellText(const QAbstractItemView *list, int row, int column)
{
    return list->model()->index(row, column).data().toString();
}

// The row's image index, kept in its first column.
inline QVariant rowImage(const QAbstractItemView *list, int row)
{
    return list->model()->index(row, 0).data(Qt::UserRole);
}
