#include <cstdio>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QSessionManager>
#include <QWindow>

#include "platform/InstanceLock.h"
#include "platform/QtPlatformChoice.h"
#include "platform/Services.h"
#include "platform/ShowRequests.h"
#include "platform/TerminationWatcher.h"
#include "platform/WidgetDialogs.h"
#include "settings/SvgEditIni.h"
#include "ui/GuardedApplication.h"
#include "ui/TForm1.h"

namespace {

const QString kProgram = QStringLiteral("Kestrivane");

// Tests of the whole program see the main window come and go through this file, when named.
void traceWindow(QWidget &window)
{
    const QString trace = qEnvironmentVariable("KESTRIVANE_WINDOW_TRACE");
    if (trace.isEmpty())
        return;
    window.winId(); // the native window, whose visibility is traced from its first showing
    QObject::connect(window.windowHandle(), &QWindow::visibilityChanged, &window,
                     [trace](QWindow::Visibility visibility) {
                         QFile file(trace);
                         if (!file.open(QIODevice::Append))
                             return;
                         if (visibility == QWindow::Hidden)
                             file.write("hidden\n");
                         else if (visibility == QWindow::Minimized)
                             file.write("minimized\n");
                         else
                             file.write("shown\n");
                     });
}

} // namespace

int main(int argc, char *argv[])
{
    // First of all: a stop asked during a slow start waits for the event loop, then ends in order.
    Platform::TerminationWatcher::catchTermination();

    // A second start ends at once, silently, once it has asked the running program to show itself.
    Platform::InstanceLock lock(kProgram);
    const Platform::InstanceLock::Outcome locked = lock.acquire();
    if (locked == Platform::InstanceLock::Outcome::HeldElsewhere) {
        QCoreApplication core(argc, argv);
        Platform::requestShow(kProgram);
        return 0;
    }

    // Before the application object, which reads the platform once.
    if (const QByteArray platform = Platform::chooseQtPlatform(Platform::SessionEnvironment::current());
        !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);

    Ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(kProgram);
    QApplication::setQuitOnLastWindowClosed(false);

    Platform::TerminationWatcher termination;

    // Without a lock a second instance could not be told from the first: say so rather than run twice.
    if (locked == Platform::InstanceLock::Outcome::Unavailable) {
        std::fprintf(stderr, "Kestrivane: %s\n", qUtf8Printable(lock.error()));
        QObject::connect(&termination, &Platform::TerminationWatcher::terminationRequested, &app,
                         [] { QCoreApplication::exit(1); });
        Platform::WidgetDialogs().inform(nullptr, QApplication::applicationName(), lock.error());
        return 1;
    }

    // Building the window lets events run (the purge of old logs), and a failure report may open a
    // message box meanwhile. A stop seen then is kept for the moment the window can end in order;
    // exit() ends the box's loop at once and keeps any later box of the start-up from waiting, and
    // exec() below starts afresh.
    bool stopDuringStart = false;
    const QMetaObject::Connection early = QObject::connect(
        &termination, &Platform::TerminationWatcher::terminationRequested, &app, [&stopDuringStart] {
            stopDuringStart = true;
            QCoreApplication::exit(0);
        });
    Platform::Services services = Platform::createServices();
    Ui::TForm1 window(services, QApplication::arguments().mid(1));
    app.setFailureRouter(&window.failures());

    QObject::disconnect(early);
    QObject::connect(&termination, &Platform::TerminationWatcher::terminationRequested, &window,
                     &Ui::TForm1::EndWithoutQuestion);
    if (stopDuringStart)
        QMetaObject::invokeMethod(&window, &Ui::TForm1::EndWithoutQuestion, Qt::QueuedConnection);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { window.settingsStore().EcrireIni(); });

    Platform::ShowRequestServer showRequests(kProgram);
    QObject::connect(&showRequests, &Platform::ShowRequestServer::showRequested, &window,
                     &Ui::TForm1::ShowMainWindow);
    if (!showRequests.listen())
        std::fprintf(stderr, "Kestrivane: %s\n", qUtf8Printable(showRequests.error()));

    traceWindow(window);
    window.show();
    app.exec();
    app.setFailureRouter(nullptr);
    return 0;
}
