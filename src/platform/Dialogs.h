// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace Platform {

// Message boxes, the folder browser and the file-open dialog. Window tests put a scripted
// implementation in its place and queue the answers before the action.
class Dialogs
{
public:
    enum class Answer
    {
        Yes,
        No,
        Closed
    };

    virtual ~Dialogs() = default;
    // A modal question with the standard buttons Yes and No in the interface language, no icon.
    virtual Answer askYesNo(QWidget *parent, const QString &title, const QString &text) = 0;
    // A modal message with one OK button.
    virtual void inform(QWidget *parent, const QString &title, const QString &text) = 0;
    // The folder browser: returns the chosen folder, or an empty text when the
    // user cancels. startFolder, when it names a folder, is selected first.
    virtual QString browseFolder(QWidget *parent, const QString &title, const QString &startFolder) = 0;
    // The open-file dialog: returns the chosen file, or an empty text when the
    // user cancels. filter: "Description (*.ext)".
    virtual QString openFile(QWidget *parent, const QString &title, const QString &startFolder,
                             const QString &filter) = 0;
};

} // namespace Platform
