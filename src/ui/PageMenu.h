// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QToolButton;

namespace Ui {

// The menu that lists the pages of the toolbar, each with its shortcut Ctrl+1, Ctrl+2, ... in the
// order the buttons are laid out. An item reads and presses its button, so it says what the button
// says in the interface language and does what a click does.
class PageMenu final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageMenu)

public:
    PageMenu(QMenu &menu, const QList<QToolButton *> &pageButtons);

    QList<QAction *> items() const { return m_items; }
    // Takes the buttons' captions again, after a change of language.
    void followCaptions();

private:
    QList<QToolButton *> m_buttons;
    QList<QAction *> m_items;
};

} // namespace Ui
