// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeWidgetItem>

namespace Schedule {

// A row of the list of backup lines. Rows sort ascending on the list's sort
// column, ignoring the case of the letters a to z and comparing character
// codes otherwise, so the order does not depend on the locale.
class ScheduleRow final : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem &other) const override;

    static int compareTexts(const QString &left, const QString &right);
};

} // namespace Schedule
