// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/GradientPanel.h"

#include <QLinearGradient>
#include <QPainter>

namespace Ui {

GradientPanel::GradientPanel(QPalette::ColorRole top, QPalette::ColorRole bottom, QWidget *parent)
    : QWidget(parent)
    , m_top(top)
    , m_bottom(bottom)
{
}

void GradientPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The gradient runs from y 0 to the panel's height, so the top colour is at the top edge and
    // the bottom colour at the bottom edge at any size.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, palette().color(m_top));
    gradient.setColorAt(1, palette().color(m_bottom));
    painter.fillRect(rect(), gradient);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel line in the palette's Mid colour along the bottom row sets the panel apart from
    // what lies below it.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace Ui
