// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleRow.h"

#include "core/CompareText.h"

namespace Schedule {

int ScheduleRow::compareTexts(const QString &left, const QString &right)
{
    return Core::CompareText(left, right);
}

bool ScheduleRow::operator<(const QTreeWidgetItem &other) const
{
    // A row that is not yet in a list compares on column 0, which holds the line number.
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return compareTexts(text(column), other.text(column)) < 0;
}

} // namespace Schedule
