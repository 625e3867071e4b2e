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
