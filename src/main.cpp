#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>

#include "platform/InstanceLock.h"
#include "platform/Services.h"
#include "platform/TerminationWatcher.h"
#include "settings/SvgEditIni.h"
#include "ui/GuardedApplication.h"
#include "ui/TForm1.h"

int main(int argc, char *argv[])
{
    // A second start while the program runs ends at once, silently.
    Platform::InstanceLock lock(QStringLiteral("Kestrivane"));
    if (!lock.acquire())
        return 0;

    Ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrivane"));
    QApplication::setQuitOnLastWindowClosed(false);

    Platform::Services services = Platform::createServices();
    Ui::TForm1 window(services, QApplication::arguments().mid(1));
    app.setFailureRouter(&window.failures());

    Platform::TerminationWatcher termination;
    QObject::connect(&termination, &Platform::TerminationWatcher::terminationRequested, &window,
                     &Ui::TForm1::EndWithoutQuestion);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { window.settingsStore().EcrireIni(); });

    window.show();
    window.settleLanguage();
    app.exec();
    app.setFailureRouter(nullptr);
    return 0;
}
