// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStringList>

#include "platform/Dialogs.h"

// Dialogs answered from a script: tests queue the answers before the action
// and read back what was asked.
class ScriptedDialogs final : public Platform::Dialogs
{
public:
    Answer askYesNo(QWidget *parent, const QString &title, const QString &text) override;
    void inform(QWidget *parent, const QString &title, const QString &text) override;
    QString browseFolder(QWidget *parent, const QString &title, const QString &startFolder) override;
    QString openFile(QWidget *parent, const QString &title, const QString &startFolder,
                     const QString &filter) override;

    QList<Answer> answers;    // next answers of askYesNo; No when none is left
    QStringList folders;      // next results of browseFolder; empty (cancel) when none is left
    QStringList asked;        // texts of every question and message, in order
    QStringList browseStarts; // start folders handed to browseFolder
    QStringList files;        // next results of openFile; empty (cancel) when none is left
    QStringList openStarts;   // start folders handed to openFile
    QStringList openFilters;  // filters handed to openFile
};
