// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScriptedDialogs.h"

// The text joins asked, then answers are taken from the front of the queue; an empty queue answers
// No.
Platform::Dialogs::Answer ScriptedDialogs::askYesNo(QWidget *, const QString &, const QString &text)
{
    asked.append(text);
    return answers.isEmpty() ? Answer::No : answers.takeFirst();
}

void ScriptedDialogs::inform(QWidget *, const QString &, const QString &text)
{
    asked.append(text);
}

// The start folder is recorded whatever comes back; an empty queue returns an empty string, the
// header's cancel.
QString ScriptedDialogs::browseFolder(QWidget *, const QString &, const QString &startFolder)
{
    browseStarts.append(startFolder);
    return folders.isEmpty() ? QString() : folders.takeFirst();
}

// The start folder and filter go to lists of their own, kept in step with each call.
QString ScriptedDialogs::openFile(QWidget *, const QString &, const QString &startFolder,
                                  const QString &filter)
{
    openStarts.append(startFolder);
    openFilters.append(filter);
    return files.isEmpty() ? QString() : files.takeFirst();
}
