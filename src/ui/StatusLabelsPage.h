// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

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
    // labels: name and caption of each, in component order.
    StatusLabelsPage(ControlRegistry &registry, const QList<QPair<QString, QString>> &labels,
                     QWidget *parent);

    // The label of that name; nullptr when the page has none.
    QLabel *label(const QString &name) const;

private:
    QList<QLabel *> m_labels;
};

} // namespace Ui
