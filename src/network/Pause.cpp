/*
 * Waits by running a nested event loop that a one-shot timer quits.
 */
#include "network/Pause.h"

#include <QEventLoop>
#include <QTimer>

namespace Network {

void PauseLettingEventsRun(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace Network
