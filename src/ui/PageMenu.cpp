// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PageMenu.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace Ui {

// Only the first nine buttons get an item, since Ctrl+1 to Ctrl+9 are the only digit shortcuts.
// The object is a child of the menu, so it lives as long as the menu does.
PageMenu::PageMenu(QMenu &menu, const QList<QToolButton *> &pageButtons)
    : QObject(&menu)
    , m_buttons(pageButtons)
{
    static const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                                     Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9};
    for (int i = 0; i < m_buttons.size() && i < 9; ++i) {
        QToolButton *button = m_buttons.at(i);
        QAction *item = menu.addAction(QString());
        item->setShortcut(QKeySequence(Qt::CTRL | digits[i]));
        // A hidden or disabled button ignores its shortcut, so the menu never opens a page the
        // toolbar does not offer. The button is the connection's context, so the connection goes
        // when the button does.
        connect(item, &QAction::triggered, button, [button] {
            if (!button->isHidden() && button->isEnabled())
                button->click();
        });
        m_items.append(item);
    }
    connect(&menu, &QMenu::aboutToShow, this, &PageMenu::followCaptions);
    // The captions are read again each time the menu opens; this first call fills them before
    // that.
    followCaptions();
}

void PageMenu::followCaptions()
{
    for (int i = 0; i < m_items.size(); ++i) {
        const QToolButton *button = m_buttons.at(i);
        QString caption = button->text();
        // The button's own mnemonic is removed so that only the digit remains, e.g. "&Options" as
        // item 0 reads "&1 Options".
        caption.remove(QLatin1Char('&'));
        // The digit of its shortcut is the item's letter, the same in every language.
        m_items.at(i)->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        m_items.at(i)->setVisible(!button->isHidden());
    }
}

} // namespace Ui
