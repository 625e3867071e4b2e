// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/GuardedApplication.h"

#include "core/FailureRouter.h"

namespace Ui {

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    if (!m_router)
        return QApplication::notify(receiver, event);
    bool handled = false;
    m_router->run([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace Ui
