// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace Ui {

// The controls of a window in component order: the order in which the window
// creates them. The settings store and the language file find controls by
// name through it, so every named control is made with make().
class ControlRegistry final
{
public:
    // Creates a control owned by parent, named (objectName) and registered.
    template <typename Control, typename... Args>
    Control *make(QWidget *parent, const QString &name, Args &&...args)
    {
        auto *control = new Control(std::forward<Args>(args)..., parent);
        control->setObjectName(name);
        m_controls.append(control);
        return control;
    }

    QList<QWidget *> controls() const
    {
        QList<QWidget *> alive;
        for (const QPointer<QWidget> &control : m_controls) {
            if (control)
                alive.append(control);
        }
        return alive;
    }

private:
    QList<QPointer<QWidget>> m_controls;
};

} // namespace Ui
