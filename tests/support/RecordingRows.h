// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include "journal/FileRecords.h"
#include "journal/Rows.h"

// Records the history rows instead of showing them.
class RecordingRows final : public Journal::RecordSink
{
public:
    void addHistoryRow(const Journal::HistoryRow &row) override { history.append(row); }
    void addCopiedFileRow(const Journal::CopiedFileRow &) override {}
    QList<Journal::HistoryRow> history;
};
