// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>

#include "core/CommandLine.h"
#include "platform/LinuxShell.h"
#include "platform/WidgetDialogs.h"
#include "updater/TForm1.h"

namespace {

void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Cherche, vérifie et installe une nouvelle version de Kestrivane."));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication::setApplicationName(QStringLiteral("Update"));
    if (const std::optional<int> answered = Core::answerBeforeWindows(argc, argv, describeCommandLine))
        return *answered;

    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("kestrivane"));
    // The window ends the program itself, also when it is closed while the main program stops.
    QApplication::setQuitOnLastWindowClosed(false);
    QCommandLineParser commandLine;
    describeCommandLine(commandLine);
    if (const std::optional<int> wrong = Core::readCommandLine(commandLine, QApplication::arguments()))
        return *wrong;

    // The site is fixed when the program is built; tests point it at a site of their own.
    const QString site =
        qEnvironmentVariable("KESTRIVANE_UPDATE_SITE", QStringLiteral(KESTRIVANE_UPDATE_SITE));
    Platform::LinuxShell shell;
    Platform::WidgetDialogs dialogs;
    Updater::TForm1 window(QCoreApplication::applicationDirPath(), site,
                           QByteArrayLiteral(KESTRIVANE_UPDATE_PUBLIC_KEY), shell, dialogs);
    window.show();
    return app.exec();
}
