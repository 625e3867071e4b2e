// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TaskPaneBar.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

namespace {

// Colours in the manner of a task pane: a strong header (its own fixed pair of colours) over a panel
// in the colours of the desktop's theme, light or dark.
const char kStyle[] = R"(
Ui--TaskPaneBar > QToolButton[paneRole="header"] {
    color: white; font-weight: bold; text-align: left; padding: 4px 24px 4px 6px;
    border: 1px solid #2c5aa0; border-top-left-radius: 5px; border-top-right-radius: 5px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4f86d0, stop:1 #2c5aa0);
}
Ui--TaskPaneBar > QToolButton[paneRole="header"][command="true"] { border-radius: 5px; }
Ui--TaskPaneBar > QToolButton[paneRole="header"]:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6397dc, stop:1 #3467b0); }
Ui--TaskPaneBar > QWidget#body { background: palette(base); border: 1px solid palette(mid); border-top: none; }
Ui--TaskPaneBar QToolButton[paneRole="item"] { border: none; background: transparent; color: palette(text); padding: 2px 4px; text-align: left; }
Ui--TaskPaneBar QToolButton[paneRole="item"]:hover { text-decoration: underline; }
Ui--TaskPaneBar QLabel#arrow { color: white; font-weight: bold; }
Ui--TaskPaneBar > QToolButton[paneRole="header"]:focus { border: 1px solid #f5c542; }
Ui--TaskPaneBar QToolButton[paneRole="item"]:focus { color: palette(highlighted-text); text-decoration: underline; background: palette(highlight); }
)";

} // namespace

// The bar starts expanded, but with no items yet showState() hides the body and the arrow, so a
// new bar shows only its header and counts as a command until the first addItem().
TaskPaneBar::TaskPaneBar(const QString &caption, QWidget *parent)
    : QWidget(parent)
{
    // The sheet is set on the bar itself, so its selectors reach the header, body and items. They
    // pick those widgets by their paneRole property, which is set on each widget as it is made.
    setStyleSheet(QString::fromLatin1(kStyle));

    m_header = new QToolButton(this);
    m_header->setProperty("paneRole", QStringLiteral("header"));
    m_header->setText(caption);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setIconSize(QSize(22, 22));
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Fixed across, so the bar keeps the width its sizeHint() gives. Maximum down, so it never
    // grows taller than its hint and shrinks when the body folds away.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    m_header->setCursor(Qt::PointingHandCursor);
    makeKeyboardCommand(m_header);
    // The arrow is a child of the header, so it moves with it. It ignores the mouse, so a click on
    // the arrow still reaches the header button.
    m_arrow = new QLabel(m_header);
    m_arrow->setObjectName(QStringLiteral("arrow"));
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The stretch pushes the arrow to the header's right edge. The 8-pixel right margin keeps it
    // inside the 24-pixel right padding that the sheet gives the header text, so text and arrow do
    // not overlap.
    auto *headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(0, 0, 8, 0);
    headerLayout->addStretch();
    headerLayout->addWidget(m_arrow);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("body"));
    // A plain QWidget paints its style-sheet background and border only with this attribute, so
    // without it the #body rule would not show.
    m_body->setAttribute(Qt::WA_StyledBackground);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(6, 6, 6, 6);
    m_bodyLayout->setSpacing(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_body);

    // The click folds or unfolds only a bar that has items. clicked() is emitted in both cases, so
    // listeners hear from command bars and folding bars alike.
    connect(m_header, &QToolButton::clicked, this, [this] {
        if (!m_items.isEmpty())
            setExpanded(!isExpanded());
        emit clicked();
    });
    showState();
}

void TaskPaneBar::setIcon(const QIcon &icon)
{
    m_header->setIcon(icon);
}

QString TaskPaneBar::caption() const
{
    return m_header->text();
}

void TaskPaneBar::setCaption(const QString &caption)
{
    m_header->setText(caption);
    updateGeometry();
}

// The item is reparented into the body and styled as a panel row, and the same pointer is
// returned.
QToolButton *TaskPaneBar::addItem(QToolButton *item, const QString &caption, const QIcon &icon)
{
    item->setParent(m_body);
    item->setProperty("paneRole", QStringLiteral("item"));
    item->setText(caption);
    item->setIcon(icon);
    item->setIconSize(QSize(16, 16));
    item->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    item->setCursor(Qt::PointingHandCursor);
    makeKeyboardCommand(item);
    // The index is the item count before appending, so the first item reports 0 and the third
    // reports 2.
    const int index = static_cast<int>(m_items.size());
    connect(item, &QToolButton::clicked, this, [this, index] { emit itemClicked(index); });
    m_bodyLayout->addWidget(item);
    m_items.append(item);
    // For the first item this turns a command into a folding bar: the body shows (the bar is
    // expanded by default), the arrow appears and the header loses its all-round corners.
    showState();
    return item;
}

QSize TaskPaneBar::sizeHint() const
{
    // The height comes from the layout, so it drops when the body is hidden. The width is the
    // wider of the header and the widest item plus the body's left and right margins and 2 pixels
    // for the body's one-pixel side borders. For example, header 150 and item 120 give max(150,
    // 120 + 6 + 6 + 2 = 134) = 150.
    QSize size = QWidget::sizeHint();
    const QMargins margins = m_bodyLayout->contentsMargins();
    int width = m_header->sizeHint().width();
    for (const QToolButton *item : m_items)
        width = std::max(width, item->sizeHint().width() + margins.left() + margins.right() + 2);
    size.setWidth(width);
    return size;
}

void TaskPaneBar::makeKeyboardCommand(QToolButton *button)
{
    // Reached with Tab like any command, and run with Enter as a link is, as well as with Space.
    button->setFocusPolicy(Qt::TabFocus);
    // The bar filters the button's events, so eventFilter() sees its key presses. Space is already
    // handled by QToolButton itself.
    button->installEventFilter(this);
}

bool TaskPaneBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *button = qobject_cast<QToolButton *>(watched);
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // animateClick() shows the press and then emits clicked(), so Enter runs the same
            // handlers as a mouse click. Returning true stops the key from going further.
            button->animateClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TaskPaneBar::isExpanded() const
{
    return m_expanded;
}

void TaskPaneBar::setExpanded(bool expanded)
{
    // Returning early on an unchanged state keeps expandedChanged from firing twice for the same
    // state.
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    showState();
    emit expandedChanged(expanded);
}

void TaskPaneBar::showState()
{
    const bool folds = !m_items.isEmpty();
    m_body->setVisible(folds && m_expanded);
    m_arrow->setVisible(folds);
    // The arrow's text is updated even while it is hidden, so it is already right when the first
    // item makes it visible.
    m_arrow->setText(m_expanded ? QStringLiteral("▲") : QStringLiteral("▼"));
    // A command's header has every corner rounded, as it has no panel below it.
    m_header->setProperty("command", !folds);
    // Style sheets do not follow a dynamic property change on their own. Unpolishing and polishing
    // the header makes it re-read the [command="true"] rule.
    m_header->style()->unpolish(m_header);
    m_header->style()->polish(m_header);
}

} // namespace Ui
