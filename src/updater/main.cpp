// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>

#include "core/CommandLine.h"
#include "lang/LangFile.h"
#include "lang/QtTranslations.h"
#include "platform/LinuxShell.h"
#include "platform/WidgetDialogs.h"
#include "updater/UpdateMessages.h"
#include "updater/UpdateWindow.h"

namespace {

void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(Lang::interfaceMessages().text(Updater::Messages::Description));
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
    // The main window's language: the user's choice, else the desktop's.
    const QString language = Lang::interfaceLanguage();
    Lang::QtTranslations qtTexts;
    qtTexts.follow(language);
    QCommandLineParser commandLine;
    describeCommandLine(commandLine);
    if (const std::optional<int> wrong = Core::readCommandLine(commandLine, QApplication::arguments()))
        return *wrong;

    // The site is fixed when the program is built; tests point it at a site of their own.
    const QString site =
        qEnvironmentVariable("KESTRIVANE_UPDATE_SITE", QStringLiteral(KESTRIVANE_UPDATE_SITE));
    Platform::LinuxShell shell;
    Platform::WidgetDialogs dialogs;
    Updater::UpdateWindow window(QCoreApplication::applicationDirPath(), site,
                                 QByteArrayLiteral(KESTRIVANE_UPDATE_PUBLIC_KEY), shell, dialogs,
                                 Lang::sectionMessages(Lang::LangFile::installed(), language));
    window.show();
    return app.exec();
}
