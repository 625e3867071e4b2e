// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StatusLabelsPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/ControlRegistry.h"

namespace Ui {

StatusLabelsPage::StatusLabelsPage(ControlRegistry &registry, const QList<QPair<QString, QString>> &labels,
                                   QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    for (const auto &[name, caption] : labels) {
        auto *label = registry.make<QLabel>(this, name, caption);
        label->hide();
        layout->addWidget(label);
        m_labels.append(label);
    }
    layout->addStretch();
}

QLabel *StatusLabelsPage::label(const QString &name) const
{
    for (QLabel *label : m_labels) {
        if (label->objectName() == name)
            return label;
    }
    return nullptr;
}

} // namespace Ui
