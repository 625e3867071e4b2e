// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>

namespace Ui {

namespace {

// Marks the names set here, which a later run may replace.
const char kDerivedName[] = "derivedAccessibleName";

bool namedByHand(const QWidget *widget)
{
    // A name set by hand is one that is non-empty and lacks the derived mark; those are never
    // replaced.
    return !widget->accessibleName().isEmpty() && !widget->property(kDerivedName).toBool();
}

void deriveName(QWidget *widget, const QString &name)
{
    widget->setAccessibleName(name);
    // The mark is set only for a non-empty name, so clearing a derived name leaves the control
    // counted as unnamed.
    widget->setProperty(kDerivedName, !name.isEmpty());
}

// A caption as it reads: without the marks of its shortcut letter.
QString readable(const QString &caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An ampersand is dropped and the following character kept, so "&Save" reads "Save" and
        // "&&" reads "&"; a trailing ampersand stays.
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text.append(caption.at(i));
    }
    return text.simplified();
}

void collectWidget(QWidget *widget, QList<QWidget *> &order);

void collectLayout(const QLayout *layout, QList<QWidget *> &order)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget())
            collectWidget(widget, order);
        else if (const QLayout *inner = item->layout())
            collectLayout(inner, order);
    }
}

void collectWidget(QWidget *widget, QList<QWidget *> &order)
{
    // A widget is listed before its children, and only if it takes focus from Tab.
    if (widget->focusPolicy() & Qt::TabFocus)
        order.append(widget);
    // Every page of a stacked widget is walked, hidden ones included, so the order holds whichever
    // page shows.
    if (auto *pages = qobject_cast<QStackedWidget *>(widget)) {
        for (int i = 0; i < pages->count(); ++i)
            collectWidget(pages->widget(i), order);
    } else if (auto *scroll = qobject_cast<QScrollArea *>(widget)) {
        if (scroll->widget())
            collectWidget(scroll->widget(), order);
    } else if (const QLayout *layout = widget->layout()) {
        collectLayout(layout, order);
    }
}

} // namespace

void nameControls(QWidget &window)
{
    for (QLabel *label : window.findChildren<QLabel *>()) {
        QWidget *named = label->buddy();
        if (qobject_cast<QAbstractItemView *>(named) && !namedByHand(named))
            deriveName(named, readable(label->text()));
    }
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (namedByHand(button))
            continue;
        const bool pictureOnly = readable(button->text()).isEmpty();
        // A button with a caption gets an empty name so that the caption is read, which also
        // clears a tooltip name left over from an earlier language.
        deriveName(button, pictureOnly ? button->toolTip().simplified() : QString());
    }
}

void orderTabsByLayout(QWidget &root)
{
    QList<QWidget *> order;
    collectWidget(&root, order);
    // Chains neighbouring pairs; with fewer than two controls nothing is set.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

} // namespace Ui
