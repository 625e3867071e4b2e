// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "core/MessageLabels.h"

class QLineEdit;
class QToolButton;

namespace Core {
class FailureRouter;
}
namespace Platform {
class Dialogs;
}

namespace Ui {

class TaskPaneBar;

// Fills the source field Edit13 of the editor: from the folder browser opened
// by SpeedButton2, or from the shortcut folders of the bar JvXPBar4, which
// unfolds whenever the field takes the focus.
class SourceFolderPicker final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SourceFolderPicker)

public:
    SourceFolderPicker(QLineEdit &source, QToolButton &browseButton, TaskPaneBar &shortcuts,
                       Platform::Dialogs &dialogs, const Core::FailureRouter &failures,
                       Core::MessageLabels texts, QObject *parent);

    void PickSourceFolder();
    // Puts the folder of item `index` of the shortcut table into the source field.
    void pickShortcut(int index);
    // Shows the items whose folder exists on this machine, and those only.
    void showPresentShortcuts();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit &m_source;
    TaskPaneBar &m_shortcuts;
    Core::MessageLabels m_texts;
    Platform::Dialogs &m_dialogs;
};

} // namespace Ui
