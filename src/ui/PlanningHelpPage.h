// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QPushButton;

namespace Ui {

class ControlRegistry;

// Page TabSheet3 "Programmation Répétitive": worked examples of plannings,
// the help of the planning step.
class PlanningHelpPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlanningHelpPage)

public:
    PlanningHelpPage(ControlRegistry &registry, QWidget *parent);

    QPushButton *backButton = nullptr; // back to the planning step

signals:
    void backRequested();
};

} // namespace Ui
