// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StatusLabelsPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/ControlRegistry.h"

namespace Ui {

StatusLabelsPage::StatusLabelsPage(ControlRegistry &registry, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    // Each label is made through the registry under its object name, hidden, and added to the
    // layout. The pointer is kept so that counterLabels can hand the three out.
    const auto label = [&](const char *name, const char *caption) {
        auto *piece = registry.make<QLabel>(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        piece->hide();
        layout->addWidget(piece);
        return piece;
    };
    Label19 = label("Label19", "Fichiers traités");
    Label20 = label("Label20", "Fichiers copiés");
    Label21 = label("Label21", "Répertoires scannés");
    layout->addStretch();
}

} // namespace Ui
