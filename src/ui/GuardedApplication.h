// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace Core {
class FailureRouter;
}

namespace Ui {

// The application object. A failure that escapes an event handler not bound
// through the failure router still reaches the failure handler here, as a
// last resort, instead of ending the program.
class GuardedApplication final : public QApplication
{
    Q_OBJECT

public:
    using QApplication::QApplication;

    void setFailureRouter(const Core::FailureRouter *router) { m_router = router; }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    const Core::FailureRouter *m_router = nullptr;
};

} // namespace Ui
