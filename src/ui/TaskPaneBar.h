// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace Ui {

// A collapsible task-pane bar: a header that folds and unfolds it, and a
// column of items, each a picture and a caption. Clicking an item emits its
// position in the bar. A bar without items is a command: its header alone
// shows, and a click on it emits clicked().
class TaskPaneBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskPaneBar)
    // The header's text, translated by the language file under the bar's name.
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    TaskPaneBar(const QString &caption, QWidget *parent);

    QString caption() const;
    void setCaption(const QString &caption);
    void setIcon(const QIcon &icon);
    // item: a named button made by the page, so that the language file finds it.
    QToolButton *addItem(QToolButton *item, const QString &caption, const QIcon &icon);
    QList<QToolButton *> items() const { return m_items; }

    bool isExpanded() const;
    void setExpanded(bool expanded);

    QToolButton *header() const { return m_header; }

    // Wide enough for every item, folded or not, so the bar keeps its width.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void clicked();
    void itemClicked(int index);
    void expandedChanged(bool expanded);

private:
    void showState();
    void makeKeyboardCommand(QToolButton *button);

    QToolButton *m_header = nullptr;
    QLabel *m_arrow = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QList<QToolButton *> m_items;
    bool m_expanded = true;
};

} // namespace Ui
