// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SourceFolderPicker.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

#include "core/FailureRouter.h"
#include "platform/Dialogs.h"
#include "ui/ShortcutFolders.h"
#include "ui/TaskPaneBar.h"
#include "ui/WindowMessages.h"

namespace Ui {

SourceFolderPicker::SourceFolderPicker(QLineEdit &source, QToolButton &browseButton, TaskPaneBar &shortcuts,
                                       Platform::Dialogs &dialogs, const Core::FailureRouter &failures,
                                       Core::MessageLabels texts, QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_shortcuts(shortcuts)
    , m_texts(std::move(texts))
    , m_dialogs(dialogs)
{
    connect(&browseButton, &QToolButton::clicked, this, failures.guard([this] { PickSourceFolder(); }));
    connect(&shortcuts, &TaskPaneBar::itemClicked, this,
            [this, &failures](int index) { failures.run([this, index] { pickShortcut(index); }); });
    // A folder made or removed meanwhile shows or goes the next time the bar unfolds.
    connect(&shortcuts, &TaskPaneBar::expandedChanged, this, [this](bool expanded) {
        if (expanded)
            showPresentShortcuts();
    });
    showPresentShortcuts();
    source.installEventFilter(this);
}

void SourceFolderPicker::showPresentShortcuts()
{
    const QList<ShortcutFolder> &table = ShortcutFolderTable();
    const QList<QToolButton *> items = m_shortcuts.items();
    for (int i = 0; i < items.size() && i < table.size(); ++i)
        items.at(i)->setVisible(shortcutFolderPresent(table.at(i)));
}

void SourceFolderPicker::PickSourceFolder()
{
    m_shortcuts.setExpanded(true);
    // A text that names no existing folder is not offered, and a cancelled browse leaves it empty.
    QString start = m_source.text();
    const QFileInfo folder(start);
    if (start.isEmpty() || !folder.isAbsolute() || !folder.isDir())
        start.clear();
    // With nothing to start from, the browser opens in the home folder rather than wherever the program runs.
    const QString chosen =
        m_dialogs.browseFolder(m_source.window(), m_texts.text(WindowMessages::SourceFolderTitle),
                               start.isEmpty() ? QDir::homePath() : start);
    m_source.setText(chosen.isEmpty() ? start : chosen);
}

void SourceFolderPicker::pickShortcut(int index)
{
    m_source.setText(shortcutFolderPath(ShortcutFolderTable().at(index)));
}

bool SourceFolderPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_source && event->type() == QEvent::FocusIn)
        m_shortcuts.setExpanded(true);
    return QObject::eventFilter(watched, event);
}

} // namespace Ui
