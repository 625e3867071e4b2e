// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"

namespace Platform {

// Implements the Dialogs interface with Qt widget dialogs; every method is modal and returns only
// once the user has answered or closed it.
class WidgetDialogs final : public Dialogs
{
public:
    // The three answers are Yes, No, and Closed.
    Answer askYesNo(QWidget *parent, const QString &title, const QString &text) override;
    void inform(QWidget *parent, const QString &title, const QString &text) override;
    QString browseFolder(QWidget *parent, const QString &title, const QString &startFolder) override;
    QString openFile(QWidget *parent, const QString &title, const QString &startFolder,
                     const QString &filter) override;
};

} // namespace Platform
