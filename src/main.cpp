#include <cstdio>

#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>

#include "platform/InstanceLock.h"
#include "platform/Services.h"
#include "platform/TerminationWatcher.h"
#include "platform/WidgetDialogs.h"
#include "settings/SvgEditIni.h"
#include "ui/GuardedApplication.h"
#include "ui/TForm1.h"

int main(int argc, char *argv[])
{
    // First of all: a stop asked during a slow start waits for the event loop, then ends in order.
    Platform::TerminationWatcher::catchTermination();

    // A second start while the program runs ends at once, silently.
    Platform::InstanceLock lock(QStringLiteral("Kestrivane"));
    const Platform::InstanceLock::Outcome locked = lock.acquire();
    if (locked == Platform::InstanceLock::Outcome::HeldElsewhere)
        return 0;

    Ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrivane"));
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

    // Building the window lets events run (the purge of old logs): a stop seen meanwhile is kept
    // for the moment the window can end in order.
    bool stopDuringStart = false;
    const QMetaObject::Connection early =
        QObject::connect(&termination, &Platform::TerminationWatcher::terminationRequested, &app,
                         [&stopDuringStart] { stopDuringStart = true; });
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

    window.show();
    window.settleLanguage();
    app.exec();
    app.setFailureRouter(nullptr);
    return 0;
}
