// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "backup/JobControls.h"

class QLabel;

namespace Ui {

class ControlRegistry;

// A page that is never shown, holding labels whose captions are the pieces
// of messages and status texts: they are read when a text is built, so they
// are translated like any other caption.
class StatusLabelsPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusLabelsPage)

public:
    StatusLabelsPage(ControlRegistry &registry, QWidget *parent);

    // The words before the status bar's counters.
    Backup::CounterLabels counterLabels() const { return {Label19, Label20, Label21}; }

private:
    QLabel *Label19 = nullptr; // "Fichiers traités"
    QLabel *Label20 = nullptr; // "Fichiers copiés"
    QLabel *Label21 = nullptr; // "Répertoires scannés"
};

} // namespace Ui
