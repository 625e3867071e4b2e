// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
// Times the folder scanner's walk alone over a tree of many small files (made
// once in the work folder and kept): one pattern, and two patterns (a second
// pass over each folder). The files are in the page cache after the first
// round, so the walk's own cost shows: the listing, one status per file and
// the events. Prints a Markdown table of medians, wall and CPU time, and the
// time per file.
// Usage: scanner-walk-bench [--files 200000] [--rounds 5] [--work /tmp/kestrivane-walk]

#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "Measures.h"
#include "backup/ScruteDossier.h"

using Bench::cpuMs;
using Bench::median;

namespace {

constexpr int kFilesPerFolder = 1000;

// Folders of a thousand files each, every tenth one holding a subfolder, as a
// home folder would; kept once made, its mark beside it.
bool makeTree(const QString &root, int files)
{
    const QString done = root + QStringLiteral(".made-%1").arg(files);
    if (QFile::exists(done))
        return true;
    QDir(root).removeRecursively();
    for (int index = 0; index < files; ++index) {
        const int folder = index / kFilesPerFolder;
        QString path = root + QStringLiteral("/d%1").arg(folder, 4, 10, QLatin1Char('0'));
        if (folder % 10 == 9)
            path += QStringLiteral("/sous");
        if (index % kFilesPerFolder == 0 && !QDir().mkpath(path))
            return false;
        const QString name = QStringLiteral("/f%1.%2").arg(index).arg(index % 3 == 0 ? QLatin1String("doc")
                                                                                     : QLatin1String("txt"));
        QFile file(path + name);
        if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
            return false;
    }
    QFile mark(done);
    return mark.open(QIODevice::WriteOnly);
}

struct Round
{
    double wallMs;
    double cpuMs;
    qint64 files;
};

Round walk(const QString &root, const QString &filter)
{
    Backup::TScruteDossier scanner;
    scanner.Dossier = root;
    scanner.Filtre = filter;
    qint64 files = 0;
    qint64 bytes = 0;
    scanner.OnFichier = [&](Backup::TScruteDossier &sender, const QByteArray &) {
        ++files;
        bytes += sender.fileSize;
    };
    QElapsedTimer wall;
    const double cpuBefore = cpuMs();
    wall.start();
    scanner.Execute();
    return {double(wall.nsecsElapsed()) / 1e6, cpuMs() - cpuBefore, files};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption filesOption(QStringLiteral("files"), QStringLiteral("Files in the tree."),
                                         QStringLiteral("count"), QStringLiteral("200000"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Rounds per case."),
                                          QStringLiteral("count"), QStringLiteral("5"));
    const QCommandLineOption workOption(QStringLiteral("work"), QStringLiteral("Where the tree is kept."),
                                        QStringLiteral("folder"), QStringLiteral("/tmp/kestrivane-walk"));
    parser.addOptions({filesOption, roundsOption, workOption});
    parser.process(app);
    const int files = parser.value(filesOption).toInt();
    const int rounds = qMax(1, parser.value(roundsOption).toInt());
    const QString root = parser.value(workOption) + QStringLiteral("/tree");

    if (!makeTree(root, files)) {
        std::fprintf(stderr, "Could not make the tree in %s\n", qPrintable(root));
        return 1;
    }
    walk(root, QStringLiteral("*.*")); // into the page cache

    std::printf(
        "| Filter | Files reported | Wall (ms) | CPU (ms) | CPU per file (µs) |\n|---|---|---|---|---|\n");
    for (const QString &filter : {QStringLiteral("*.*"), QStringLiteral("*.doc;*.txt")}) {
        QList<double> wall;
        QList<double> cpu;
        qint64 reported = 0;
        for (int round = 0; round < rounds; ++round) {
            const Round result = walk(root, filter);
            wall.append(result.wallMs);
            cpu.append(result.cpuMs);
            reported = result.files;
        }
        std::printf("| `%s` | %lld | %.1f | %.1f | %.2f |\n", qPrintable(filter),
                    static_cast<long long>(reported), median(wall), median(cpu),
                    median(cpu) * 1e3 / double(qMax<qint64>(1, reported)));
    }
    return 0;
}
