// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
// Times the history window on a day's log of 100,000 lines: opening it until
// every row is in the table, the filter box and a sort, and the worst lateness
// of a 10 ms timer on the event loop while the file loads (the longest stretch
// the window would stay frozen). Prints a Markdown table of medians.
// Usage: log-viewer-bench [--lines 100000] [--rounds 5]

#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "Measures.h"
#include "core/FailureRouter.h"
#include "platform/WidgetDialogs.h"
#include "ui/TForm2.h"

using Bench::median;

namespace {

// A busy day: mostly backups, some file errors, a few job errors, with paths
// of ordinary length.
QByteArray dayOfLines(int count)
{
    QByteArray day;
    day.reserve(qsizetype(count) * 110);
    for (int i = 0; i < count; ++i) {
        const QByteArray time =
            QTime(0, 0).addSecs(i % 86400).toString(QStringLiteral("hh:mm:ss")).toLatin1();
        const QByteArray n = QByteArray::number(i);
        if (i % 50 == 7)
            day += time + " Erreur;/home/alice/Documents/projet " + n +
                   ";Cible non présente  /media/alice/CLE;;;\r\n";
        else if (i % 15 == 3)
            day += time + " Erreur F ;home/alice/Documents/projet/rapport " + n +
                   ".odt;Erreur à l'ouverture : ;;;\r\n";
        else
            day += time + ";/home/alice/Documents/projet " + n +
                   ";/media/alice/CLE/_home_alice_Documents_projet.zip;*.*;oui;\r\n";
    }
    return day;
}

struct Round
{
    double openMs = 0;
    double worstLatenessMs = 0;
    double filterMs = 0;
    double sortMs = 0;
};

Round measure(Ui::TForm2 &window, const QString &path)
{
    Round round;
    // A 10 ms tick: how late it comes is how long events waited.
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        round.worstLatenessMs = std::max(round.worstLatenessMs, double(sinceTick.nsecsElapsed()) / 1e6 - 10);
        sinceTick.restart();
    });

    QEventLoop loop;
    QObject::connect(&window, &Ui::TForm2::loaded, &loop, &QEventLoop::quit);
    QElapsedTimer open;
    open.start();
    sinceTick.start();
    tick.start();
    window.showLogFile(path);
    if (window.loading())
        loop.exec();
    round.openMs = double(open.nsecsElapsed()) / 1e6;
    tick.stop();
    QCoreApplication::processEvents();

    QElapsedTimer step;
    step.start();
    window.filterEdit->setText(QStringLiteral("erreur f"));
    QCoreApplication::processEvents();
    window.filterEdit->clear();
    QCoreApplication::processEvents();
    round.filterMs = double(step.nsecsElapsed()) / 1e6;

    step.restart();
    window.Listview1ColumnClick(2);
    QCoreApplication::processEvents();
    round.sortMs = double(step.nsecsElapsed()) / 1e6;
    window.Listview1ColumnClick(0);
    return round;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption linesOption(QStringLiteral("lines"), QStringLiteral("Lines of the day."),
                                         QStringLiteral("N"), QStringLiteral("100000"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Rounds."),
                                          QStringLiteral("N"), QStringLiteral("5"));
    parser.addOptions({linesOption, roundsOption});
    parser.addHelpOption();
    parser.process(app);
    const int lines = parser.value(linesOption).toInt();
    const int rounds = std::max(1, parser.value(roundsOption).toInt());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("20240315.log"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(dayOfLines(lines)) < 0)
        return 1;
    file.close();

    Platform::WidgetDialogs dialogs;
    Core::FailureRouter failures;
    failures.setHandler([](const Core::Failure &failure) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(failure.message()));
    });
    Ui::TForm2 window(dialogs, failures, nullptr);

    QList<double> open, lateness, filter, sort;
    for (int i = 0; i < rounds; ++i) {
        const Round round = measure(window, path);
        open << round.openMs;
        lateness << round.worstLatenessMs;
        filter << round.filterMs;
        sort << round.sortMs;
    }
    std::printf("| %d lines, median of %d rounds | ms | target |\n|---|---|---|\n", lines, rounds);
    std::printf("| open until every row is in the table | %.0f | under 1000 |\n", median(open));
    std::printf("| worst lateness of a 10 ms timer while loading | %.0f | |\n", median(lateness));
    std::printf("| filter set and cleared | %.0f | |\n", median(filter));
    std::printf("| sort on \"Source\" | %.0f | |\n", median(sort));
    return median(open) < 1000 ? 0 : 3;
}
