// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>
#include <QWidget>

namespace Ui {

// A panel filled with a vertical gradient between two colours of the palette,
// so it follows the desktop's colour scheme.
class GradientPanel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GradientPanel)

public:
    GradientPanel(QPalette::ColorRole top, QPalette::ColorRole bottom, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPalette::ColorRole m_top;
    QPalette::ColorRole m_bottom;
};

} // namespace Ui
