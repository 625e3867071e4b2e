/*
 * Waits out a deadline while letting Qt handle pending events, with sleeps of at most 10 ms
 * between rounds so the wait neither blocks the interface nor spins the processor.
 */
#include "updater/EventPause.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace Updater {

void pauseWithEvents(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(deadline.remainingTime()));
        QThread::msleep(quint64(qMin<qint64>(10, deadline.remainingTime())));
    }
}

} // namespace Updater
