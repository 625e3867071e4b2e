// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
// Times the settings store on a window that remembers many devices: one save
// (the whole file read, then replaced at once, as at every hide and close) and
// one restore, on a file that already holds the devices. Prints a Markdown
// table of medians, wall and CPU time: on a shared machine the wall time
// counts the waits for a core, so the target, a save under 100 ms for 10,000
// devices, is checked on the CPU time.
// Usage: settings-save-bench [--devices 10000] [--rounds 5]

#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include "Measures.h"
#include "platform/SodiumDataProtection.h"
#include "settings/SvgEditIni.h"

using Bench::cpuMs;
using Bench::median;

namespace {

template <typename Control> Control *add(QWidget &window, QList<QWidget *> &controls, const QString &name)
{
    auto *control = new Control(&window);
    control->setObjectName(name);
    controls.append(control);
    return control;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption devicesOption(QStringLiteral("devices"), QStringLiteral("Remembered devices."),
                                           QStringLiteral("N"), QStringLiteral("10000"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Rounds."),
                                          QStringLiteral("N"), QStringLiteral("5"));
    parser.addOptions({devicesOption, roundsOption});
    parser.addHelpOption();
    parser.process(app);
    const int devices = parser.value(devicesOption).toInt();
    const int rounds = std::max(1, parser.value(roundsOption).toInt());

    // The options the main window saves, and its list of remembered devices.
    QTemporaryDir folder;
    QWidget window;
    window.setObjectName(QStringLiteral("Form1"));
    QList<QWidget *> controls;
    auto *list = add<QComboBox>(window, controls, QStringLiteral("ComboBox_1"));
    list->setEditable(true);
    for (int i = 0; i < devices; ++i)
        list->addItem(QStringLiteral("/media/alice/CLE\\040%1 - CLE %1 - %2").arg(i).arg(400 + i));
    for (int i = 0; i < 20; ++i)
        add<QCheckBox>(window, controls, QStringLiteral("CheckBox_%1").arg(i));
    for (int i = 0; i < 20; ++i)
        add<QLineEdit>(window, controls, QStringLiteral("Edit_%1").arg(i))->setText(QStringLiteral("valeur"));
    add<QSpinBox>(window, controls, QStringLiteral("SpinEdit_1"));

    Platform::SodiumDataProtection protection(folder.filePath(QStringLiteral("key")));
    Settings::SvgEditIni store(
        &window, [&controls] { return controls; }, protection, folder.filePath(QStringLiteral("serie.ini")));
    store.switches.SauveComboBox = true;
    store.EcrireIni(); // the file of an earlier run

    QList<double> save, saveCpu, restore, restoreCpu;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer step;
        step.start();
        double cpu = cpuMs();
        store.EcrireIni();
        save << double(step.nsecsElapsed()) / 1e6;
        saveCpu << cpuMs() - cpu;
        step.restart();
        cpu = cpuMs();
        store.LireIni();
        restore << double(step.nsecsElapsed()) / 1e6;
        restoreCpu << cpuMs() - cpu;
    }
    if (list->count() != devices) {
        std::fprintf(stderr, "the restored list holds %d devices, not %d\n", int(list->count()), devices);
        return 1;
    }

    std::printf("| %d devices, median of %d rounds | wall ms | CPU ms | target |\n|---|---|---|---|\n",
                devices, rounds);
    std::printf("| save (read, then replace the file) | %.1f | %.1f | under 100 |\n", median(save),
                median(saveCpu));
    std::printf("| restore | %.1f | %.1f | |\n", median(restore), median(restoreCpu));
    return median(saveCpu) < 100 ? 0 : 2;
}
