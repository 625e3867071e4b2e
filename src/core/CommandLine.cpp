// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CommandLine.h"

#include <algorithm>
#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>

#include "core/BuildInfo.h"

namespace Core {

std::optional<int> readCommandLine(QCommandLineParser &parser, const QStringList &arguments,
                                   UnknownOptions unknown)
{
    QCoreApplication::setApplicationVersion(programVersion());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // parse() only reports a wrong line, and leaves the process running, so the help and the
    // version are still answered when something else beside them is wrong.
    const bool parsed = parser.parse(arguments);
    // Help and version first: they answer whatever else stands beside them.
    if (parser.isSet(help)) {
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                    qUtf8Printable(programVersion()));
        return 0;
    }
    // With UnknownOptions::Left, a parse error is ignored, so options that this parser does not
    // know are not refused here and can be read later.
    if (!parsed && unknown == UnknownOptions::Refused) {
        std::fprintf(stderr, "%s: %s\n%s", qUtf8Printable(QCoreApplication::applicationName()),
                     qUtf8Printable(parser.errorText()), qUtf8Printable(parser.helpText()));
        return kWrongArguments;
    }
    // No answer was given: the program goes on with the parsed options.
    return std::nullopt;
}

std::optional<int> answerBeforeWindows(int argc, char **argv,
                                       const std::function<void(QCommandLineParser &)> &describe)
{
    // An ordinary start has no option and pays nothing.
    if (std::none_of(argv + 1, argv + argc, [](const char *argument) { return argument[0] == '-'; }))
        return std::nullopt;
    // QCoreApplication takes argc by reference and may change it, so it gets a copy; the copy is
    // declared first so it outlives the application object.
    int count = argc;
    // A short-lived core application, destroyed on return, lets the parser read the arguments
    // without opening a display.
    const QCoreApplication early(count, argv);
    QCommandLineParser parser;
    describe(parser);
    return readCommandLine(parser, QCoreApplication::arguments(), UnknownOptions::Left);
}

} // namespace Core
