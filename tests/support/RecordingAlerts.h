// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStringList>

#include "alerts/ErrorAlerts.h"
#include "journal/FileRecords.h"
#include "journal/Rows.h"

// Records the alerts raised instead of sounding, showing or mailing them.
class RecordingAlerts final : public Alerts::ErrorAlerts
{
public:
    void RaiseErrorAlerts(const QString &message) override { raised.append(message); }
    void SendErrorMail(const QString &) override {}
    void SendErrorMailQuietly(const QString &) override {}
    QStringList raised;
};

// Records the history rows instead of showing them.
class RecordingRows final : public Journal::RecordSink
{
public:
    void addHistoryRow(const Journal::HistoryRow &row) override { history.append(row); }
    void addCopiedFileRow(const Journal::CopiedFileRow &) override {}
    QList<Journal::HistoryRow> history;
};
