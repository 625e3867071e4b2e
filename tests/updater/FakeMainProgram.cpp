// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the main program while a backup runs: answers the Update program's question on the
// program's socket, ends in order on SIGTERM after a short while, as the program does when it stops
// its backup, and writes to a trace what it saw: whether it was still busy when asked to end, and the
// help page beside it at its very end (the updater must not have replaced it yet).
#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include "platform/ShowRequests.h"
#include "platform/TerminationWatcher.h"

int main(int argc, char *argv[])
{
    Platform::TerminationWatcher::catchTermination();
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: FakeMainProgram TRACE BUSY_MS (-1: until asked to end)\n");
        return 2;
    }
    const QString tracePath = arguments.at(1);
    const int busyMs = arguments.at(2).toInt();
    const auto trace = [&tracePath](const QByteArray &line) {
        QFile file(tracePath);
        if (file.open(QIODevice::Append))
            file.write(line + '\n');
    };

    bool busy = true;
    if (busyMs >= 0)
        QTimer::singleShot(busyMs, &app, [&busy] { busy = false; });
    Platform::ShowRequestServer requests(QStringLiteral("Kestrivane"));
    requests.setBusyQuery([&busy] { return busy; });
    if (!requests.listen())
        return 1;
    Platform::TerminationWatcher termination;
    QObject::connect(&termination, &Platform::TerminationWatcher::terminationRequested, &app, [&] {
        trace(busy ? "asked to end while busy" : "asked to end while idle");
        QTimer::singleShot(500, &app, [&] {
            QFile help(QCoreApplication::applicationDirPath() + QStringLiteral("/Kestrivane.html"));
            trace("help at the end: " + (help.open(QIODevice::ReadOnly) ? help.readAll() : QByteArray()));
            QCoreApplication::exit(0);
        });
    });
    trace("ready");
    return app.exec();
}
