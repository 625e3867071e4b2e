// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <utility>

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QSessionManager>
#include <QWindow>

#include "core/CommandLine.h"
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

void appendTrace(const QString &trace, const char *line)
{
    QFile file(trace);
    if (file.open(QIODevice::Append))
        file.write(line);
}

// Each message box or other dialog that opens, as a line of the trace.
class DialogTrace final : public QObject
{
public:
    DialogTrace(QString trace, QObject *parent)
        : QObject(parent)
        , m_trace(std::move(trace))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QDialog *>(watched) != nullptr)
            appendTrace(m_trace, "dialog\n");
        return false;
    }

private:
    QString m_trace;
};

// Tests of the whole program see the main window come and go, and dialogs open, through this
// file, when named.
void traceWindow(QWidget &window)
{
    const QString trace = qEnvironmentVariable("KESTRIVANE_WINDOW_TRACE");
    if (trace.isEmpty())
        return;
    qApp->installEventFilter(new DialogTrace(trace, &window));
    window.winId(); // the native window, whose visibility is traced from its first showing
    QObject::connect(window.windowHandle(), &QWindow::visibilityChanged, &window,
                     [trace](QWindow::Visibility visibility) {
                         if (visibility == QWindow::Hidden)
                             appendTrace(trace, "hidden\n");
                         else if (visibility == QWindow::Minimized)
                             appendTrace(trace, "minimized\n");
                         else
                             appendTrace(trace, "shown\n");
                     });
}

void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Sauvegarde vos dossiers sur vos clés et disques USB dès leur connexion."));
    parser.addPositionalArgument(QStringLiteral("LANGUE"),
                                 QStringLiteral("Langue de l'interface : une section de lang.ini "
                                                "(FRENCH, ENGLISH, SPANISH)."),
                                 QStringLiteral("[LANGUE]"));
    parser.addOption({QStringLiteral("autostart"),
                      QStringLiteral("Démarré avec la session : attend dans la zone de notification.")});
}

} // namespace

int main(int argc, char *argv[])
{
    // First of all: a stop asked during a slow start waits for the event loop, then ends in order.
    Platform::TerminationWatcher::catchTermination();

    // The help and the version are printed, also while the program runs, and need no display.
    QCoreApplication::setApplicationName(kProgram);
    if (const std::optional<int> answered = Core::answerBeforeWindows(argc, argv, describeCommandLine))
        return *answered;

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

    // Read once the toolkit took its own options (-platform, -session …) out of the list.
    QCommandLineParser commandLine;
    describeCommandLine(commandLine);
    if (const std::optional<int> wrong = Core::readCommandLine(commandLine, QApplication::arguments()))
        return *wrong;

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
    // The user's autostart entry says so; the first argument names the language.
    const bool atLogin = commandLine.isSet(QStringLiteral("autostart"));
    Ui::TForm1 window(services, commandLine.positionalArguments());
    app.setFailureRouter(&window.failures());

    QObject::disconnect(early);
    QObject::connect(&termination, &Platform::TerminationWatcher::terminationRequested, &window,
                     &Ui::TForm1::endWithoutQuestion);
    if (stopDuringStart)
        QMetaObject::invokeMethod(&window, &Ui::TForm1::endWithoutQuestion, Qt::QueuedConnection);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { window.settingsStore().EcrireIni(); });

    Platform::ShowRequestServer showRequests(kProgram);
    QObject::connect(&showRequests, &Platform::ShowRequestServer::showRequested, &window,
                     &Ui::TForm1::ShowMainWindow);
    showRequests.setBusyQuery([&window] { return window.backupUnderWay(); });
    if (!showRequests.listen())
        std::fprintf(stderr, "Kestrivane: %s\n", qUtf8Printable(showRequests.error()));

    traceWindow(window);
    // At login no window shows, not even for a moment: the program waits in the tray.
    if (atLogin && !window.firstRun())
        window.startInTray();
    else
        window.show();
    app.exec();
    app.setFailureRouter(nullptr);
    return 0;
}
