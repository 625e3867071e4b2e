// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
// Times the backups a user starts from the prompt against `kestrivane-backup` on the same tree, in one
// run: a folder of many small files backed up after "Oui" (from the click until the end is told, the
// desktop's notification; the prompt's slide away after it is shown apart), then by the command; the worst
// lateness of a 10 ms timer on the window's event loop meanwhile; and, with three lines for one stick, the
// gaps between one archive written and the next line's start. Prints a Markdown table. Runs in a home folder
// of its own, on Qt's offscreen platform unless told. Usage: prompt-backup-bench [--files 20000] [--command
// build/bin/kestrivane-backup]

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include "backup/BackupJob.h"
#include "backup/EventLoopLatency.h"
#include "platform/DataFolder.h"
#include "platform/Services.h"
#include "ui/HistoryPage.h"
#include "ui/OptionsPage.h"
#include "ui/TForm1.h"
#include "ui/TForm4.h"

namespace {

// Sticks that arrive when the benchmark says so, and stay mounted.
class BenchVolumes final : public Platform::VolumeMonitor
{
public:
    QList<Platform::VolumeArrival> mountedVolumes() const override { return m_mounted; }
    void arrive(const QString &folder)
    {
        Platform::VolumeArrival stick;
        stick.designation = folder;
        stick.hasInformation = true;
        stick.label = QStringLiteral("BANC");
        stick.serial = 1;
        m_mounted.append(stick);
        emit volumeArrived(stick);
    }

private:
    QList<Platform::VolumeArrival> m_mounted;
};

// Tells when the window has told the user that the backups are over.
class BenchNotifier final : public Platform::DesktopNotifier
{
public:
    std::function<void()> told;

    void notify(const QString &, const QString &, Urgency) override
    {
        if (told)
            told();
    }
    void ask(const QString &, const QString &, const QString &, const QString &,
             std::function<void(bool)>) override
    {
        if (told)
            told();
    }
};

// Lets the window work until the condition holds or the time is up.
bool waitFor(const std::function<bool()> &condition, qint64 timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

void makeFiles(const QString &folder, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString sub = folder + QStringLiteral("/d%1").arg(i / 500);
        if (i % 500 == 0)
            QDir().mkpath(sub);
        QFile file(sub + QStringLiteral("/f%1.txt").arg(i));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray("ligne de texte ") + QByteArray::number(i) + '\n');
    }
}

QString lineFor(const QString &source, const QString &stick)
{
    return QStringLiteral("0|0|0|0|0|0|0|0|0|%1|*.*|%2 - BANC - 1|1|\r\n").arg(source, stick);
}

struct PromptRun
{
    double ms = 0;           // from "Oui" to the end told
    double promptGoneMs = 0; // from "Oui" to the prompt slid away
    double worstLatenessMs = 0;
    QList<double> gapsMs;     // from one job's end to the next one's start
    double firstStartMs = -1; // from "Oui" to the first job's start
    double lastEndMs = 0;     // from "Oui" to the last job's end
};

// Plugs the stick, answers "Oui" and waits until every offered backup is over.
PromptRun backUpFromThePrompt(Ui::TForm1 &window, BenchVolumes &volumes, BenchNotifier &notifier,
                              const QString &stick)
{
    PromptRun run;
    QElapsedTimer clock;
    notifier.told = [&] {
        if (clock.isValid() && run.ms == 0)
            run.ms = double(clock.nsecsElapsed()) / 1e6;
    };
    QElapsedTimer sinceEnd;
    QObject::connect(&window.job().state(), &Backup::JobState::ended, [&] {
        sinceEnd.start();
        run.lastEndMs = double(clock.nsecsElapsed()) / 1e6;
    });
    QObject::connect(window.historyPage()->Edit12, &QLineEdit::textChanged, [&](const QString &flag) {
        if (flag != QStringLiteral("false"))
            return;
        if (run.firstStartMs < 0)
            run.firstStartMs = double(clock.nsecsElapsed()) / 1e6;
        if (sinceEnd.isValid())
            run.gapsMs << double(sinceEnd.nsecsElapsed()) / 1e6;
    });
    volumes.arrive(stick);
    if (!waitFor(
            [&] { return window.promptWindow()->isVisible() && window.promptWindow()->Button1->isEnabled(); },
            30000))
        return run;
    Backup::EventLoopLatency latency;
    latency.start();
    clock.start();
    window.promptWindow()->Button1->click();
    waitFor(
        [&] {
            return !window.promptWindow()->isVisible() && window.job().idle() &&
                   window.historyPage()->ListBox3->count() == 0;
        },
        24 * 3600 * 1000);
    run.promptGoneMs = double(clock.nsecsElapsed()) / 1e6;
    latency.stop();
    notifier.told = nullptr;
    run.worstLatenessMs = double(latency.worstLateness());
    return run;
}

double runCommand(const QString &command, const QString &source, const QString &target)
{
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    process.start(command, {source, target, QStringLiteral("--no-log")});
    process.waitForFinished(-1);
    if (process.exitCode() != 0)
        std::fprintf(stderr, "%s\n", process.readAllStandardError().constData());
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption files(QStringLiteral("files"), QStringLiteral("Files in the folder."),
                                   QStringLiteral("N"), QStringLiteral("20000"));
    const QCommandLineOption command(
        QStringLiteral("command"), QStringLiteral("kestrivane-backup to compare."), QStringLiteral("PATH"),
        QCoreApplication::applicationDirPath() + QStringLiteral("/kestrivane-backup"));
    parser.addOptions({files, command});
    parser.process(app);
    const int count = parser.value(files).toInt();

    const QString source = home.path() + QStringLiteral("/Documents");
    const QString stick = home.path() + QStringLiteral("/cle");
    const QString commandTarget = home.path() + QStringLiteral("/commande");
    makeFiles(source, count);
    QStringList threeSources;
    for (int i = 0; i < 3; ++i) {
        threeSources << home.path() + QStringLiteral("/ligne%1").arg(i);
        makeFiles(threeSources.last(), 300);
    }
    for (const QString &folder : {stick, commandTarget})
        QDir().mkpath(folder);
    QDir().mkpath(Platform::DataFolder());

    // The window keeps a reference to its services: they live as long as it does.
    struct Started
    {
        Platform::Services services;
        BenchVolumes *volumes = nullptr;
        BenchNotifier *notifier = nullptr;
        std::unique_ptr<Ui::TForm1> window;
    };
    const auto startWith = [&](const QStringList &sources) {
        QFile lines(Platform::DataFolder() + QStringLiteral("/cron-qv.dat"));
        lines.open(QIODevice::WriteOnly);
        for (const QString &from : sources)
            lines.write(lineFor(from, stick).toUtf8());
        lines.close();
        auto started = std::make_unique<Started>();
        started->services = Platform::createServices();
        auto volumes = std::make_unique<BenchVolumes>();
        started->volumes = volumes.get();
        started->services.volumes = std::move(volumes);
        auto notifier = std::make_unique<BenchNotifier>();
        started->notifier = notifier.get();
        started->services.notifier = std::move(notifier);
        started->window = std::make_unique<Ui::TForm1>(started->services, QStringList());
        started->window->optionsPage()->supp_peri->setChecked(false);
        started->window->show();
        return started;
    };

    std::unique_ptr<Started> one = startWith({source});
    const PromptRun prompt = backUpFromThePrompt(*one->window, *one->volumes, *one->notifier, stick);
    one.reset();
    const double commandMs = runCommand(parser.value(command), source, commandTarget);

    std::unique_ptr<Started> three = startWith(threeSources);
    const PromptRun lines = backUpFromThePrompt(*three->window, *three->volumes, *three->notifier, stick);
    double worstGap = 0;
    for (double gap : lines.gapsMs)
        worstGap = std::max(worstGap, gap);

    std::printf("| measure | value |\n|---|---|\n");
    std::printf("| files | %d |\n", count);
    std::printf("| from the prompt: \"Oui\" to the end told (ms) | %.0f |\n", prompt.ms);
    std::printf("| of which \"Oui\" to the job's start, the job (ms) | %.0f, %.0f |\n", prompt.firstStartMs,
                prompt.lastEndMs - prompt.firstStartMs);
    std::printf("| then the prompt's slide away (ms) | %.0f |\n", prompt.promptGoneMs - prompt.ms);
    std::printf("| kestrivane-backup (ms) | %.0f |\n", commandMs);
    std::printf("| ratio prompt / command (target <= 1.5, aim 1.1) | %.2f |\n", prompt.ms / commandMs);
    std::printf("| worst event-loop lateness from the prompt (ms, target < 100) | %.0f |\n",
                prompt.worstLatenessMs);
    std::printf("| three lines: gaps between jobs (ms, target < 500) | %d gaps, worst %.0f |\n",
                int(lines.gapsMs.size()), worstGap);
    return 0;
}
